#pragma once
// Photon bullets: while Arts stays held and SP lasts, a pair of light shots every 6th frame,
// 4 SP a pair; she drifts 1 px a frame in the held direction.
#include "game/player/ArtAction.h"
#include "game/sera_skill/SeraShot.h"

#include <cstdint>

namespace tesk::sera_skill {

class Photon0 final : public ArtAction {
public:
    Photon0(PlayerCharacter& owner, std::int32_t level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    const std::int32_t level;
    std::int32_t stopFrame = -1; // -1 while firing

    class PhotonShot final : public SeraShot {
    public:
        PhotonShot(PlayerCharacter& owner, float x, float y, float vx, std::int32_t layer,
                   std::int32_t level);
        void update() override;
        void registerRects() override;
    };
};

// Firing stops from frame 12 on once Arts is released or SP is gone; the fire of that frame
// still leaves.
bool firingStops(const ArtAction& action);

} // namespace tesk::sera_skill
