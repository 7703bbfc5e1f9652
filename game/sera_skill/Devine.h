#pragma once
// Sera's EX art: a cut-in under a time stop and darkening, then a long holy beam ahead of her
// that widens and strikes every 9 frames while she floats without a hurtbox.
#include "game/player/ArtAction.h"
#include "game/scene/LocalRect.h"

#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Devine final : public ArtAction {
public:
    explicit Devine(PlayerCharacter& owner);
    ~Devine() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // Whether the beam is out on the frame, and its rectangle from her centre facing right.
    static bool beamFrame(std::int32_t frame);
    static WorldRect beamBox(std::int32_t frame);
    // The beam's scale on a frame: it thins out from frame 136 down to nothing, keeping the
    // mirror of her facing.
    static std::array<float, 3> beamScale(std::int32_t frame, bool facingLeft);

    vx::SharedPtr<vx::game::EffectPlayback> beam;
    vx::SharedPtr<AttackRect> rect;
};

} // namespace tesk::sera_skill
