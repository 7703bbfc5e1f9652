#pragma once
// An enemy that holds a heroine the way a binding enemy does: it marks her held once, counts
// itself as her holder in every hit pass while it holds, and runs what the test gives it on each
// held frame (an SP drain, bind damage, an SP break ...).
#include "game/scene/FightingCharacter.h"

#include <cstdint>
#include <functional>

namespace tesk {
class PlayerCharacter;
}

namespace tesk::test {

class TestBinder final : public FightingCharacter {
public:
    static constexpr std::int32_t kind = 7;

    TestBinder(GameScene& scene, std::int32_t layer = 0);

    // Binding enemy and kind set on her, one holder counted for the frame now running.
    void grab(PlayerCharacter& heroine);
    // From the next hit pass on she is no longer counted as held.
    void letGo() { holding_ = nullptr; }
    PlayerCharacter* holding() const { return holding_; }

    void update() override {}
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    // Runs after the holder count of each held frame, heldFrames already raised.
    std::function<void(TestBinder&, PlayerCharacter&)> onHold;
    std::int32_t heldFrames = 0;

private:
    PlayerCharacter* holding_ = nullptr;
};

} // namespace tesk::test
