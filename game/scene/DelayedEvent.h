#pragma once
// Opens an event scene some frames after a boss falls: at the delay it puts a downed partner back
// on her feet and has the scene push the event panel for the script.
#include "game/scene/GameFrameListener.h"

#include <cstdint>

namespace tesk {

class DelayedEvent final : public GameFrameListener {
public:
    DelayedEvent(GameScene& scene, std::int32_t eventId, std::int32_t delay)
        : GameFrameListener(scene), eventId(eventId), delay(delay) {}

    // Opens the event panel of a script over the game (the event scene installs it).
    using EventOpener = void (*)(GameScene& scene, std::int32_t eventId);
    static void setEventOpener(EventOpener opener);

    void onFrame() override;

    std::int32_t eventId; // number of the event script
    std::int32_t delay;
    std::int32_t counter = 0;
};

} // namespace tesk
