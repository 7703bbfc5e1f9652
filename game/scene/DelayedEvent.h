#pragma once
// Opens an event scene some frames after a boss falls: at the delay it puts a downed partner back
// on her feet and pushes the event panel of the script onto the Window.
#include "game/scene/GameFrameListener.h"

#include <cstdint>

namespace tesk {

class DelayedEvent final : public GameFrameListener {
public:
    DelayedEvent(GameScene& scene, std::int32_t eventId, std::int32_t delay)
        : GameFrameListener(scene), eventId(eventId), delay(delay) {}

    void onFrame() override;

    std::int32_t eventId; // number of the event script
    std::int32_t delay;
    std::int32_t counter = 0;
};

} // namespace tesk
