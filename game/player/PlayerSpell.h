#pragma once
// The chant shared by every spell: she hangs in place, pays the spell's SP frame by frame, shows
// the chant effect and, 20 frames before the end, the ready effect; once the chant is complete
// and Arts is released the prepared cast replaces it. Jump with Up or Down cancels; Saki keeps a
// complete chant with Jump and Down as her kept spell.
#include "game/player/PlayerSkill.h"

#include "engine/core/SharedPtr.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {

class GameScene;

struct SpellSpec {
    std::int32_t chantFrames;
    std::int32_t spCost;
    std::int32_t voice;
    std::int32_t keptKind;    // Saki's kind; unused for Sera
    std::int32_t chantEffect; // PlayerEffect ids
    std::int32_t readyEffect;
};

class PlayerSpell : public PlayerSkill {
public:
    ~PlayerSpell() override;

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // Frames since the chant completed: k - chantFrames with k = frame - 8.
    std::int32_t chantProgress() const { return frame - 8; }
    bool complete() const { return chantProgress() >= chantFrames; }

    std::int32_t frame = 0;
    const std::int32_t chantFrames;
    const std::int32_t spCost;
    float costPerFrame = 0.0f;
    std::int32_t spPaid = 0;
    vx::SharedPtr<vx::game::EffectPlayback> chantEffect;
    vx::SharedPtr<vx::game::EffectPlayback> readyEffect;
    vx::SharedPtr<PlayerSkill> preparedAction;
    const std::int32_t voice;
    const std::int32_t keptKind;

protected:
    // Each spell class names its numbers and its cast.
    PlayerSpell(PlayerCharacter& owner, const SpellSpec& spec, vx::SharedPtr<PlayerSkill> cast);

private:
    void pay(std::int32_t k);
    void hover();
};

// Saki's spell arts: true when the stored spell is of the art's kind, which is then used up (its
// effect stopped, the store emptied) so the cast starts at once without chant or SP; any other
// stored kind stays and the chant starts.
bool takeKeptSpell(PlayerCharacter& owner, std::int32_t kind, std::int32_t keptKind);

// Which of the weighted choices a uniform draw from [0, total) lands in (the scene's first
// generator).
std::size_t randomChoice(GameScene& scene, std::initializer_list<std::int32_t> weights);

} // namespace tesk
