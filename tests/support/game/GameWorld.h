#pragma once
// The engine under the game as one test executable shares it: made on first use and kept until
// exit. The working directory becomes a fresh folder holding the sample archive (every entry but
// the stage models and music, and the base music; pictures of their sizes but blank), the window and device
// run on the recording backend, effects go to the recording runtime and sound effects to a recording output.
#include "platform/fx/test/RecordingRuntime.h"
#include "tests/support/game/RecordingSound.h"

#include "tests/support/engine/MainLoopHarness.h"

#include <string>
#include <vector>

namespace tesk::test {

class GameWorld {
public:
    static GameWorld& instance();
    // Before the first instance: the archive also holds the stage models and music, for tests of
    // the real stages.
    static void useStageAssets();

    // The effect runtime's log lines since the last take.
    std::vector<std::string> takeEffectLog();
    // The manager calls of those names (e.g. "play", "setRotation") since the last take, as
    // "setRotation(#, 0, 0, 1, 1.5)": handles written as '#', results dropped.
    std::vector<std::string> takeEffectCalls(const std::vector<std::string>& names);
    // The working directory, empty of everything but the archive (save files land here).
    const std::string& directory() const;
    vx::test::MainLoopHarness& loop();

    // Outlives every singleton of the process, which may log while they go.
    platform::fx::FxCallLog& effectLog;
    RecordingSound sound;

private:
    GameWorld();
};

} // namespace tesk::test
