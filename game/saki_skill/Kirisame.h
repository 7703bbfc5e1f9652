#pragma once
// Kirisame: a series of five quick slashes in front of her; Arts still held at frame 25 starts
// another, weaker series, up to level - 1 extra series.
#include "game/player/ArtAction.h"
#include "game/player/ArtRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Kirisame final : public ArtAction {
public:
    Kirisame(PlayerCharacter& owner, std::int32_t level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t repeats = 0;
    std::int32_t level;
    vx::SharedPtr<AttackRect> attack;

private:
    void slashEffect() const;
    void repeatWhileHeld();
};

} // namespace tesk::saki_skill
