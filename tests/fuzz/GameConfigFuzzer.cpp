// The game's configuration over any "config.ini": every setting inside its range, and the file it
// writes back at exit reads as the same record.
#include "game/front/GameConfig.h"
#include "tests/fuzz/support/Check.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using tesk::GameConfig;
using vx::fuzz::check;

// Both ends count as inside: 0 and 100 are valid volumes, 101 is not.
bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

void checkRanges(const GameConfig& c) {
    check(within(c.bgmVolume, 0, 100) && within(c.seVolume, 0, 100) && within(c.voiceMasterVolume, 0, 100),
          "volumes are percentages");
    for (int button : {c.padJump, c.padArts, c.padAttack, c.padExArts, c.padSwap, c.padTarget, c.padMenu}) {
        check(within(button, 0, 31), "pad buttons are one of 32");
    }
    check(within(c.padThreshold, 1, 999), "the threshold is limited");
    check(within(c.windowWidth, 80, 32000) && within(c.windowHeight, 60, 24000),
          "the window size is limited");
    // The file holds keys by name, so a code missing from keyNames could not be written and read
    // back.
    for (std::uint8_t key :
         {c.keyJump, c.keyArts, c.keyAttack, c.keyExArts, c.keySwap, c.keyTarget, c.keyMenu}) {
        check(c.keyNames.contains(key), "every key has a name to be written as");
    }
}

// Flattens the settings into integers so that one comparison covers them all; switches become 0 or
// 1. A setting left out of this list is not compared, so a new one has to be added here.
std::vector<int> record(const GameConfig& c) {
    return {c.bgmVolume,       c.seVolume,          c.voiceMasterVolume, c.voiceSeraVolume,
            c.voiceSakiVolume, c.voiceOtherVolume,  c.padJump,           c.padArts,
            c.padAttack,       c.padExArts,         c.padSwap,           c.padTarget,
            c.padMenu,         c.padThreshold,      c.keyJump,           c.keyArts,
            c.keyAttack,       c.keyExArts,         c.keySwap,           c.keyTarget,
            c.keyMenu,         c.windowWidth,       c.windowHeight,      c.fullScreen,
            c.askWindowMode,   c.nonUseDirectInput, c.nonWaitVSync,      c.nonUsePerformanceCounter,
            c.quitOnEscape,    c.restartWithOK,     c.fps30Mode,         c.watchMode};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept for all inputs of the process; each input replaces config.ini in it.
    static const vx::test::TempDir dir;
    const vx::WString wide = dir.writeFile(u"config.ini", vx::test::Bytes(data, data + size));
    const std::u16string path(wide.begin(), wide.end());
    std::vector<int> first;
    {
        // The inner scope matters: the destructor writes the file, so the settings are copied into
        // first while config still exists, and the second read must wait until the scope has
        // closed.
        const GameConfig config(path);
        checkRanges(config);
        first = record(config);
    } // written back here
    // This object writes the file as well when it goes, which does no harm, since the next input
    // puts its own bytes there first.
    const GameConfig again(path);
    check(record(again) == first, "the file written at exit reads as the record that wrote it");
    return 0;
}
