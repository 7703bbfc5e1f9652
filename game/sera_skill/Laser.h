#pragma once
// The photon laser: while Arts stays held and SP lasts, a piercing beam segment every 2nd frame,
// 1 SP each; she hovers and drifts 1 px a frame in the held directions. A segment parks after
// 20 frames or where it meets a wall and strikes each target once.
#include "game/player/ArtAction.h"
#include "game/sera_skill/SeraShot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk::sera_skill {

class Laser final : public ArtAction {
public:
    explicit Laser(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t stopFrame = -1; // -1 while firing

    class LaserShot final : public SeraShot {
    public:
        LaserShot(PlayerCharacter& owner, float x, float y, float vx, std::int32_t layer);
        ~LaserShot() override;
        void update() override;
        void registerRects() override;
        void draw(vx::game::Graphics3D& graphics) override;

        bool stuck = false;
        vx::SharedPtr<vx::game::EffectPlayback> effect;
    };
};

} // namespace tesk::sera_skill
