#pragma once
// Izayoi, Saki's EX art: a cut-in under a short freeze, one wide launching cut, and when it struck
// and she has a target, sixteen slashes flying in at the target from four sides while she hovers
// near it under a darkened screen.
#include "game/player/ArtAction.h"
#include "game/saki_skill/HeldEffect.h"
#include "game/scene/Shot.h"

#include "engine/core/SharedPtr.h"

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Izayoi final : public ArtAction {
public:
    explicit Izayoi(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // One slash of the barrage, converging on a point; lives 8 updates.
    class IzayoiSlash final : public Shot {
    public:
        IzayoiSlash(GameScene& scene, PlayerCharacter* owner, float px, float py, std::int32_t layer,
                    std::int32_t number);
        void update() override;
        void registerRects() override;
        void draw(vx::game::Graphics3D& graphics) override;

        std::int32_t frame = 0;
        std::int32_t variant;
        bool mirrored;
        vx::SharedPtr<vx::game::EffectPlayback> effect;
        vx::SharedPtr<AttackRect> rect;
        PlayerCharacter* owner;

    private:
        void onHit(const DefenceRect& struck);
    };

    bool restarted = false;
    float strikeX, strikeY;
    HeldEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;

private:
    bool decide();
    void track();
    void throwSlash();
};

// Starts the darkening unless a stronger one runs with more than 5 frames left.
void darkenForExArt(GameScene& scene, std::int32_t length, std::int32_t peak);

} // namespace tesk::saki_skill
