#pragma once
// Sonic raid: she swings and on frame 10 launches a shock wave that runs forward and down along
// the ground for 30 frames, striking each enemy it passes once.
#include "game/player/ArtAction.h"
#include "game/sera_skill/SeraShot.h"

#include <cstdint>

namespace tesk::sera_skill {

class Sonic final : public ArtAction {
public:
    explicit Sonic(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    class SonicShot final : public SeraShot {
    public:
        SonicShot(PlayerCharacter& owner, float x, float y, float vx, float vy, std::int32_t layer);
        void update() override;
        void registerRects() override;
    };
};

// The swing pose, shared with the tail edge.
void drawAttack5(const ArtAction& action, vx::game::Graphics3D& graphics);

} // namespace tesk::sera_skill
