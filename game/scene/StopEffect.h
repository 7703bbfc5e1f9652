#pragma once
// The hit-stop that a hit callback starts: delay listener frames later it asks the scene to
// freeze and goes. requestStop(n) freezes the n - 1 updates after it.
#include "game/scene/GameFrameListener.h"

#include <cstdint>

namespace tesk {

class StopEffect final : public GameFrameListener {
public:
    StopEffect(GameScene& scene, std::int32_t delay, std::int32_t frames)
        : GameFrameListener(scene), delay(delay), frames(frames) {}

    // A StopEffect with delay 1 in the scene's listener list: a hit in frame F freezes frames
    // F + 2 to F + frames.
    static void spawn(std::int32_t frames, GameScene& scene);

    void onFrame() override;

    std::int32_t counter = 0;
    std::int32_t delay;
    std::int32_t frames;
};

} // namespace tesk
