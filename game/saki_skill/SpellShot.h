#pragma once
// The base of Saki's spell shots: a player-side shot of its caster with a frame counter, an attack
// rect whose power goes through her magic rate, and an effect it holds, advances, moves and draws
// itself (stopped with the shot).
#include "game/player/ArtRect.h"
#include "game/scene/AttackRect.h"
#include "game/scene/Shot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class DefenceRect;
class PlayerCharacter;
} // namespace tesk

namespace tesk::saki_skill {

struct Point {
    float x, y;
};

Point centreOf(const WorldRect& r);

class SpellShot : public Shot {
public:
    // A w x h box centred on (x, y) on the layer, terrain collision on.
    SpellShot(GameScene& scene, PlayerCharacter* owner, float x, float y, std::int32_t layer, float size);
    ~SpellShot() override;

    void draw(vx::game::Graphics3D& graphics) override;

protected:
    // An empty rect of the attack row with the power at her rate for the type (magic unless said), kind 1,
    // its hits to onHit.
    vx::SharedPtr<AttackRect> makeAttack(const AttackSpec& spec, AttackRect::Callback onHit,
                                         DamageType type = DamageType::magic) const;
    // Effects at a point at the shot's depth: hers (player) or the scene's (common).
    vx::SharedPtr<vx::game::EffectPlayback> playerEffect(std::int32_t id, Point at) const;
    vx::SharedPtr<vx::game::EffectPlayback> commonEffect(std::int32_t id, Point at) const;
    // Shown by an effect object on the shot's layer; a shot has no facing, so only a facing it
    // stored mirrors it.
    void show(vx::SharedPtr<vx::game::EffectPlayback> playback, float scale = 1.0f,
              bool mirror = false) const;
    // The same advanced n frames at once.
    vx::SharedPtr<vx::game::EffectPlayback> playerEffect(std::int32_t id, Point at,
                                                         std::int32_t frames) const;
    // The struck enemy (not a shot or a body) offered to her as target.
    void offerStruck(const DefenceRect& struck) const;
    // The held effect: started here, one frame further, moved to the shot.
    void holdEffect(std::int32_t id);
    void advanceHeld();
    void followHeld();
    // The standard shot defence at the given level: an enemy attack on it switches the attack off
    // and clears intact.
    void guard(std::int32_t level);
    // Both rects as the square of half-size half around the shot, registered defence first.
    void registerBoth(float half);

    PlayerCharacter* owner; // borrowed: the heroines live as long as the scene
    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attack;
    vx::SharedPtr<vx::game::EffectPlayback> held;
    vx::SharedPtr<DefenceRect> defence;
    bool intact = true;
};

} // namespace tesk::saki_skill
