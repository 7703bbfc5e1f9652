#pragma once
// The action and menu keys' tests run in fresh processes over the scripted keyboard and an attached
// scripted pad, with the game's configuration record kept in a directory of its own.
#include "game/front/GameConfig.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/StreamHelpers.h"
#include "tests/support/TempDir.h"

#include <string>

namespace tesk::test {

// Before the first pass: the scripted input with its pad attached, and the configuration record.
inline platform::input::ScriptedInput& startSceneInput() {
    // Made before the record, so it is removed only after the record has written its file at exit.
    static vx::test::TempDir directory;
    GameConfig::setInstancePath(vx::test::wide(directory.file(u"config.ini")));
    GameConfig::instance();
    platform::input::ScriptedInput& input = vx::test::installScriptedInput();
    input.attachPad();
    return input;
}

} // namespace tesk::test
