#pragma once
// What the commands of an event script do: portrait operations through the manager, sounds, the
// flash and black-out timers, and the values that decide the scene's end. A command with fewer
// tokens than it needs, or with a value the game cannot use, is ignored.
#include "game/ui/EventScript.h"

#include <cstdint>
#include <functional>

namespace tesk {

class EventManager;

// The state the commands write; the event panel counts the timers down and acts on the rest.
struct EventScriptState {
    std::int32_t flashTimer = 0;
    std::int32_t blackoutTimer = 0;
    bool blackoutKept = false;   // black-outs do not fade back; never cleared
    std::int32_t nextStage = -1; // below 0: none
    float moveX = 0.0f;
    float moveY = 0.0f;
    std::int32_t moveLayer = -1; // below 0: keep the layer
    bool moveHeroine = false;
    std::int32_t nextEvent = -1; // below 0: none
};

// What the commands ask of the world around them.
struct EventCommandContext {
    EventManager& portraits;
    std::function<void(std::int32_t sound)> playSound; // only playable sounds reach it
    std::function<bool(std::int32_t stageId)> stageExists;
    std::int32_t eventNo = -1; // the running event, which "ne" may not start again
};

inline constexpr std::int32_t blackoutFrames = 180;

void executeScriptCommand(const ScriptCommand& command, EventScriptState& state,
                          EventCommandContext& context);

} // namespace tesk
