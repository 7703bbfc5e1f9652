#pragma once
// A ring of light around her that strikes every enemy near her at most once per 6 frames and
// throws it outwards; it holds while Arts is held at 1 SP every 3 frames.
#include "game/player/ArtAction.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Shield final : public ArtAction {
public:
    Shield(PlayerCharacter& owner, std::int32_t level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool released = false;
    std::int32_t endFrame = 10000; // the frame of the release
    vx::SharedPtr<AttackRect> rect;
};

} // namespace tesk::sera_skill
