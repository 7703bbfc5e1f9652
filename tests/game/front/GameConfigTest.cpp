// The configuration record over real files in a directory of its own: defaults, limits, key names,
// the file written from nothing, and a rewrite that keeps what the game does not own.
#include "game/front/GameConfig.h"
#include "platform/input/KeyTable.h"
#include "platform/sys/Utf.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using tesk::GameConfig;

// Each test gets a new fixture object and with it an empty directory of its own, so no test sees
// another's config.ini. Tests go through withConfig to build a record over that file, then call
// readFile once the record is gone to see what it wrote.
class GameConfigTest : public ::testing::Test {
protected:
    fs::path file() const { return fs::path(directory_.path()) / "config.ini"; }
    std::u16string path() const { return platform::toUtf16(file().string()); }

    // Binary mode keeps the line ends as the test spells them. Both "\n" and "\r\n" occur in the
    // inputs, and several tests check which of the two comes back.
    void writeFile(std::string_view text) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Returns the raw bytes, carriage returns included, so results can be compared exactly. A
    // missing file reads as an empty string, not as an error.
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The record read from text (or from no file), then written back as it goes.
    void withConfig(std::optional<std::string_view> text, const std::function<void(GameConfig&)>& use) const {
        // Every call leaves a file behind when its record goes, and some tests call this in a
        // loop. Without the removal, a case with no text would read the settings of the case
        // before it. Removing a file that does not exist is no error.
        fs::remove(file());
        if (text) {
            writeFile(*text);
        }
        // The record is a local, so its file is written only when this function returns. Checks on
        // fields belong inside use, checks on the written text after the call.
        GameConfig config(path());
        use(config);
    }

    vx::test::TempDir directory_;
};

// The sections a fresh file ends with, with every setting at its default.
const std::string keyboardPart = "[Keyboard]\r\n"
                                 "Jump=X\r\n"
                                 "Arts=C\r\n"
                                 "Attack=Z\r\n"
                                 "ExArts=D\r\n"
                                 "Swap=A\r\n"
                                 "Target=S\r\n"
                                 "Menu=Q\r\n";
// These keys share their names with those in [Keyboard]; only the section tells a pad button from
// a key. Here the values are button numbers, there they are key names.
const std::string joyPadPart = "[JoyPad]\r\n"
                               "Jump=0\r\n"
                               "Arts=1\r\n"
                               "Attack=2\r\n"
                               "ExArts=3\r\n"
                               "Swap=4\r\n"
                               "Target=5\r\n"
                               "Menu=7\r\n"
                               "Threshold=600\r\n";
const std::string systemPart = "[System]\r\n"
                               "NonUseDirectInput=0\r\n"
                               "NonWaitVSync=0\r\n"
                               "NonUsePerformanceCounter=0\r\n"
                               "QuitOnEscape=0\r\n"
                               "RestartWithOK=0\r\n"
                               "30FPSMode=0\r\n";
// Compared byte for byte, so it fixes the order of sections and keys as well as the values. It has
// no [Extra] section, because WatchMode is read but not written. The part strings must stay
// declared above it: globals in one source file are initialised in order of declaration, and this
// one is built from them.
const std::string freshFile = "[Volume]\r\n"
                              "BGM=70\r\n"
                              "SE=70\r\n"
                              "VoiceMaster=100\r\n"
                              "VoiceSera=80\r\n"
                              "VoiceSaki=80\r\n"
                              "VoiceOther=80\r\n" +
                              keyboardPart + joyPadPart +
                              "[Window]\r\n"
                              "width=800\r\n"
                              "height=600\r\n"
                              "FullScreen=0\r\n"
                              "AskWindowMode=0\r\n" +
                              systemPart;

TEST_F(GameConfigTest, WithoutAFileEverySettingHasItsDefaultAndTheFileIsWrittenAtTheEnd) {
    withConfig(std::nullopt, [](GameConfig& c) {
        // The order here must match defaults entry for entry, as the two arrays are compared by
        // position. A new setting goes into both at the same place.
        const int numbers[] = {c.bgmVolume,       c.seVolume,         c.voiceMasterVolume, c.voiceSeraVolume,
                               c.voiceSakiVolume, c.voiceOtherVolume, c.padJump,           c.padArts,
                               c.padAttack,       c.padExArts,        c.padSwap,           c.padTarget,
                               c.padMenu,         c.padThreshold,     c.keyJump,           c.keyArts,
                               c.keyAttack,       c.keyExArts,        c.keySwap,           c.keyTarget,
                               c.keyMenu,         c.windowWidth,      c.windowHeight};
        // The key defaults are scan codes, while the file holds names: 45 is written as X, 46 as
        // C, 44 as Z.
        const int defaults[] = {70, 70,  100, 80, 80, 80, 0,  1,  2,  3,   4,  5,
                                7,  600, 45,  46, 44, 32, 30, 31, 16, 800, 600};
        // This form of std::equal takes its length from numbers alone, so defaults must have at
        // least as many entries. A mismatch reports only false, without saying which setting
        // differs.
        EXPECT_TRUE(std::equal(std::begin(numbers), std::end(numbers), std::begin(defaults)));
        const bool switches[] = {
            c.fullScreen,   c.askWindowMode, c.nonUseDirectInput, c.nonWaitVSync, c.nonUsePerformanceCounter,
            c.quitOnEscape, c.restartWithOK, c.fps30Mode,         c.watchMode};
        for (bool on : switches) {
            EXPECT_FALSE(on);
        }
    });
    // The record was destroyed when withConfig returned, which is what created this file; nothing
    // in the test calls save().
    EXPECT_EQ(readFile(), freshFile);
    // No temporary file of that name may be left beside the finished one.
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

// One small file, the field to look at and the value it must hold after reading. A pointer to a
// data member serves as field because std::function calls it on the record, and a bool member
// converts to 0 or 1, so switches and numbers share one table.
struct ReadCase {
    const char* file;
    std::function<int(const GameConfig&)> field;
    int expected;
};

// The rows fix these rules. BGM and SE stop at 100, pad buttons at 31; the threshold stays within
// 1 to 999, the width within 80 to 32000. The Sera, Saki and Other voices are not limited: 250 and
// -5 stay. An empty value gives the default, but text that is no number gives 0, and "42xyz" gives
// 42. Any number but 0 turns a switch on. An unknown key name such as Enter gives the default key.
// Section and setting names ignore case, and a setting counts only in its own section: WatchMode
// under [System] does nothing.
const ReadCase readCases[] = {
    {"[Volume]\nBGM=150\n", &GameConfig::bgmVolume, 100},
    {"[Volume]\nBGM=-3\n", &GameConfig::bgmVolume, 0},
    {"[Volume]\nBGM=abc\n", &GameConfig::bgmVolume, 0},
    {"[Volume]\nBGM=\n", &GameConfig::bgmVolume, 70},
    {"[Volume]\nBGM = 42xyz \n", &GameConfig::bgmVolume, 42},
    {"[volume]\r\nbgm=10\r\n", &GameConfig::bgmVolume, 10},
    {"[Volume]\nSE=101\n", &GameConfig::seVolume, 100},
    {"[Volume]\nVoiceMaster=-1\n", &GameConfig::voiceMasterVolume, 0},
    {"[Volume]\nVoiceSera=250\n", &GameConfig::voiceSeraVolume, 250},
    {"[Volume]\nVoiceSaki=-5\n", &GameConfig::voiceSakiVolume, -5},
    {"[Volume]\nVoiceOther=1000\n", &GameConfig::voiceOtherVolume, 1000},
    {"[JoyPad]\nJump=32\n", &GameConfig::padJump, 31},
    {"[JoyPad]\nMenu=-1\n", &GameConfig::padMenu, 0},
    {"[JoyPad]\nTarget=12\n", &GameConfig::padTarget, 12},
    {"[JoyPad]\nThreshold=0\n", &GameConfig::padThreshold, 1},
    {"[JoyPad]\nThreshold=1000\n", &GameConfig::padThreshold, 999},
    {"[Window]\nwidth=10\n", &GameConfig::windowWidth, 80},
    {"[Window]\nwidth=40000\n", &GameConfig::windowWidth, 32000},
    {"[Window]\nheight=99999\n", &GameConfig::windowHeight, 24000},
    {"[Window]\nheight=59\n", &GameConfig::windowHeight, 60},
    {"[Window]\nFullScreen=2\n", &GameConfig::fullScreen, 1},
    {"[Window]\nFullScreen=-1\n", &GameConfig::fullScreen, 1},
    {"[Window]\nFullScreen=abc\n", &GameConfig::fullScreen, 0},
    {"[Window]\nAskWindowMode=1\n", &GameConfig::askWindowMode, 1},
    {"[System]\nNonUseDirectInput=1\n", &GameConfig::nonUseDirectInput, 1},
    {"[System]\nNonWaitVSync=1\n", &GameConfig::nonWaitVSync, 1},
    {"[System]\nNonUsePerformanceCounter=1\n", &GameConfig::nonUsePerformanceCounter, 1},
    {"[System]\nQuitOnEscape=1\n", &GameConfig::quitOnEscape, 1},
    {"[System]\nRestartWithOK=1\n", &GameConfig::restartWithOK, 1},
    {"[System]\n30FPSMode=1\n", &GameConfig::fps30Mode, 1},
    {"[Extra]\nWatchMode=1\n", &GameConfig::watchMode, 1},
    {"[System]\nWatchMode=1\n", &GameConfig::watchMode, 0},
    {"[Keyboard]\nJump=x\n", &GameConfig::keyJump, 45},
    {"[Keyboard]\nJump=Enter\n", &GameConfig::keyJump, 45},
    {"[Keyboard]\nJump=Space\n", &GameConfig::keyJump, 57},
    {"[Keyboard]\nJump=\n", &GameConfig::keyJump, 45},
    {"[Keyboard]\nJump = \"Tab\" \n", &GameConfig::keyJump, 15},
    {"[Keyboard]\nArts=Colon\n", &GameConfig::keyArts, 146},
    {"[Keyboard]\nAttack=Atmark\n", &GameConfig::keyAttack, 145},
    {"[Keyboard]\nExArts=Yen\n", &GameConfig::keyExArts, 125},
    {"[Keyboard]\nSwap=PrevTrack\n", &GameConfig::keySwap, 144},
    {"[Keyboard]\nTarget=BackSlash\n", &GameConfig::keyTarget, 43},
    {"[Keyboard]\nMenu=Semicolon\n", &GameConfig::keyMenu, 39},
    {"[Keyboard]\nMenu=Q\n[Keyboard2]\nMenu=W\n", &GameConfig::keyMenu, 16},
};

TEST_F(GameConfigTest, ReadingLimitsNumbersAndLooksUpKeyNames) {
    for (const ReadCase& c : readCases) {
        // Names the failing row by its file text, since all rows share the one EXPECT_EQ below.
        SCOPED_TRACE(c.file);
        withConfig(c.file, [&](GameConfig& config) { EXPECT_EQ(c.field(config), c.expected); });
    }
}

// Reading limits the value in memory, and the write then replaces the text in the file: BGM=150
// comes back as 100 and FullScreen=2 as 1. VoiceSera=250 has no limit and returns unchanged.
TEST_F(GameConfigTest, ValuesAreWrittenBackAsTheyWereLimited) {
    withConfig("[Window]\nFullScreen=2\n[Volume]\nBGM=150\nVoiceSera=250\n[Keyboard]\nJump=x\n",
               [](GameConfig&) {});
    const std::string text = readFile();
    // Written with the file's own line end.
    for (const char* line : {"FullScreen=1\n", "BGM=100\n", "VoiceSera=250\n", "Jump=X\n"}) {
        // The searched text ends in a bare "\n", so a line rewritten with "\r\n" would not match.
        // That makes this a check of the line end as well as of the value.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

// The input mixes what the game owns with a comment, an unknown setting, a blank line and two
// kinds of line end, to show that a rewrite edits single lines instead of producing the file anew.
TEST_F(GameConfigTest, ARewriteKeepsEveryLineTheGameDoesNotOwn) {
    withConfig("; settings of the game\r\n"
               "[Volume]\r\n"
               "BGM=50\r\n"
               "Custom=keep me\r\n"
               "\r\n"
               "[Extra]\r\n"
               "WatchMode=1\r\n"
               "[Window]\n"
               "FullScreen=2\n",
               [](GameConfig& config) {
                   EXPECT_TRUE(config.watchMode);
                   config.watchMode = false; // never written
                   config.setSeVolume(33);
               });
    // Settings missing from a section that exists are added after its last entry and before the
    // blank line, so SE follows Custom. Whole missing sections go to the end. A changed line keeps
    // its own line end, as FullScreen=1 does with "\n", while the lines added to this file get
    // "\r\n".
    EXPECT_EQ(readFile(), "; settings of the game\r\n"
                          "[Volume]\r\n"
                          "BGM=50\r\n"
                          "Custom=keep me\r\n"
                          "SE=33\r\n"
                          "VoiceMaster=100\r\n"
                          "VoiceSera=80\r\n"
                          "VoiceSaki=80\r\n"
                          "VoiceOther=80\r\n"
                          "\r\n"
                          "[Extra]\r\n"
                          "WatchMode=1\r\n"
                          "[Window]\n"
                          "FullScreen=1\n"
                          "width=800\r\n"
                          "height=600\r\n"
                          "AskWindowMode=0\r\n" +
                              keyboardPart + joyPadPart + systemPart);
}

// A round trip through two records: the first is changed in memory and writes its file as it goes,
// the second reads that file. Some values are set through setters and some directly in the fields,
// and both kinds must reach the file.
TEST_F(GameConfigTest, ChangesInMemoryAreReadBackFromTheFile) {
    withConfig(std::nullopt, [](GameConfig& c) {
        c.setBgmVolume(12);
        // Above 100 on purpose: this volume has no limit, so 300 must survive both the writing and
        // the reading.
        c.voiceOtherVolume = 300;
        c.setPadMenu(9);
        c.padThreshold = 250;
        c.keyJump = 146;
        c.keyTarget = 144;
        c.windowWidth = 1024;
        c.fullScreen = true;
        c.fps30Mode = true;
        c.quitOnEscape = true;
    });
    GameConfig c(path());
    EXPECT_EQ(c.bgmVolume, 12);
    EXPECT_EQ(c.voiceOtherVolume, 300);
    EXPECT_EQ(c.padMenu, 9);
    EXPECT_EQ(c.padThreshold, 250);
    EXPECT_EQ(c.keyJump, 146);
    EXPECT_EQ(c.keyTarget, 144);
    EXPECT_EQ(c.windowWidth, 1024);
    EXPECT_TRUE(c.fullScreen);
    EXPECT_TRUE(c.fps30Mode);
    EXPECT_TRUE(c.quitOnEscape);
    EXPECT_FALSE(c.restartWithOK);
    // Keys are stored by name, so code 146 must appear as Colon. A number here would be read back
    // as an unknown name.
    EXPECT_NE(readFile().find("Jump=Colon\r\n"), std::string::npos);
}

// Pairs a setter with the field it fills, as pointers to members, so one loop can drive them all.
// The lower limit is 0 for each case; only the upper one differs. The names need not match:
// setVoiceVolume fills voiceMasterVolume.
struct SetterCase {
    void (GameConfig::*set)(int);
    int GameConfig::*field;
    int upper;
};

TEST_F(GameConfigTest, SettersLimitTheirValues) {
    const SetterCase cases[] = {
        {&GameConfig::setBgmVolume, &GameConfig::bgmVolume, 100},
        {&GameConfig::setSeVolume, &GameConfig::seVolume, 100},
        {&GameConfig::setVoiceVolume, &GameConfig::voiceMasterVolume, 100},
        {&GameConfig::setPadJump, &GameConfig::padJump, 31},
        {&GameConfig::setPadArts, &GameConfig::padArts, 31},
        {&GameConfig::setPadAttack, &GameConfig::padAttack, 31},
        {&GameConfig::setPadExArts, &GameConfig::padExArts, 31},
        {&GameConfig::setPadSwap, &GameConfig::padSwap, 31},
        {&GameConfig::setPadTarget, &GameConfig::padTarget, 31},
        {&GameConfig::setPadMenu, &GameConfig::padMenu, 31},
    };
    withConfig(std::nullopt, [&](GameConfig& config) {
        int index = 0;
        for (const SetterCase& c : cases) {
            SCOPED_TRACE(index++);
            // Tries both sides of each limit: for a pad button, 31 stays 31, 32 becomes 31 and -1
            // becomes 0. The 17 lies below the smallest upper limit, so it passes unchanged
            // everywhere. The first entry spells out std::pair because the bare braces after it
            // give the compiler no type to deduce.
            for (auto [value, stored] : {std::pair{-1, 0},
                                         {0, 0},
                                         {17, 17},
                                         {c.upper, c.upper},
                                         {c.upper + 1, c.upper},
                                         {INT_MAX, c.upper}}) {
                (config.*c.set)(value);
                EXPECT_EQ(config.*c.field, stored) << value;
            }
        }
    });
}

// Every name of the key table reads as its code and is written back as itself; each code is a key
// that the keyboard can report on both paths, as are the fixed keys of the action and menu keys.
TEST_F(GameConfigTest, EveryKeyNameIsAScanCodeOfTheKeyboard) {
    std::set<std::uint8_t> producible;
    for (const platform::input::KeyMapping& key : platform::input::keyMappings()) {
        // Codes without a virtual key are left out, so a key name that stood for one of them would
        // fail the check below.
        if (key.vk != 0) {
            producible.insert(key.dik);
        }
    }
    std::set<std::uint8_t> codes;
    withConfig(std::nullopt, [&](GameConfig& config) {
        // 53 is 26 letters, 10 digits and 17 named keys. A key added to the table changes this
        // count here and in the check of distinct codes, and needs a row in the next test.
        EXPECT_EQ(config.keyNames.size(), 53u);
        EXPECT_EQ(config.keyCodes.size(), 53u);
        for (auto [name, code] : config.keyCodes) {
            EXPECT_EQ(config.keyNames.at(code), name);
            EXPECT_TRUE(producible.contains(code)) << platform::toUtf8(name);
            codes.insert(code);
        }
    });
    // As many distinct codes as names means that no two names share a code. Otherwise a key could
    // be read under one name and written back under the other.
    EXPECT_EQ(codes.size(), 53u);
    // These codes are not settings, and some, such as 203 and 28, have no name in the table, so
    // the loop above does not cover them.
    for (std::uint8_t fixed : {203, 205, 200, 208, 28, 57, 14, 17, 19, 20, 1}) {
        EXPECT_TRUE(producible.contains(fixed)) << int(fixed);
    }

    // Kept alive for the whole loop, which walks its table while withConfig makes other records
    // over the same file. Its own write comes at the end of the test, after the last readFile.
    GameConfig names(path());
    for (auto [name, code] : names.keyCodes) {
        SCOPED_TRACE(platform::toUtf8(name));
        // The default for Attack is Z, so for every other name a failed lookup would show as code
        // 44.
        withConfig("[Keyboard]\r\nAttack=" + platform::toUtf8(name) + "\r\n",
                   [&, code = code](GameConfig& config) { EXPECT_EQ(config.keyAttack, code); });
        // The line end is part of the search, so that a short name such as S is not found inside
        // Shift or Space.
        EXPECT_NE(readFile().find("Attack=" + platform::toUtf8(name) + "\r\n"), std::string::npos);
    }
}

// The test before this one only shows that the table agrees with itself. Here the codes are
// written out by hand, so two names with swapped codes would be caught.
TEST_F(GameConfigTest, EveryNameOfTheKeyTableHasItsCode) {
    const std::pair<std::u16string_view, int> known[] = {
        {u"A", 30},
        {u"B", 48},
        {u"C", 46},
        {u"D", 32},
        {u"E", 18},
        {u"F", 33},
        {u"G", 34},
        {u"H", 35},
        {u"I", 23},
        {u"J", 36},
        {u"K", 37},
        {u"L", 38},
        {u"M", 50},
        {u"N", 49},
        {u"O", 24},
        {u"P", 25},
        {u"Q", 16},
        {u"R", 19},
        {u"S", 31},
        {u"T", 20},
        {u"U", 22},
        {u"V", 47},
        {u"W", 17},
        {u"X", 45},
        {u"Y", 21},
        {u"Z", 44},
        {u"0", 11},
        {u"1", 2},
        {u"2", 3},
        {u"3", 4},
        {u"4", 5},
        {u"5", 6},
        {u"6", 7},
        {u"7", 8},
        {u"8", 9},
        {u"9", 10},
        {u"Control", 29},
        {u"Shift", 42},
        {u"Space", 57},
        {u"Caps", 58},
        {u"Tab", 15},
        {u"Semicolon", 39},
        {u"Colon", 146},
        {u"Comma", 51},
        {u"Period", 52},
        {u"Slash", 53},
        {u"Yen", 125},
        {u"BackSlash", 43},
        {u"Atmark", 145},
        {u"Minus", 12},
        {u"PrevTrack", 144},
        {u"LeftBracket", 26},
        {u"RightBracket", 27},
    };
    withConfig(std::nullopt, [&](GameConfig& config) {
        for (auto [name, code] : known) {
            EXPECT_EQ(config.keyCodes.at(name), code) << platform::toUtf8(name);
        }
    });
}

// The game's record reads and writes "config.ini" in the current directory, however deep it lies.
TEST(GameConfigInstanceTest, TheFileIsTheOneInTheCurrentDirectory) {
    // The instance and the current directory both belong to the whole process, so changing them
    // here would reach into other tests.
    vx::test::expectInFreshProcess([] {
        // Made before the record, so it is removed only after the record has written its file at exit.
        static vx::test::TempDir directory;
        fs::path deep = directory.path();
        // Each level adds 61 characters with its separator, so twelve add 732. That alone passes
        // the 720 asked for below, wherever the temporary directory lies.
        for (int level = 0; level < 12; ++level) {
            deep /= std::string(60, 'd');
        }
        ASSERT_GT(deep.string().size(), 720u);
        fs::create_directories(deep);
        // Must come before the first call of instance(), which looks for its file in the current
        // directory. The process stays here, so the write at exit lands in the same place.
        fs::current_path(deep);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the record reads it.
        std::ofstream("config.ini", std::ios::binary) << "[Volume]\r\nBGM=33\r\n[Extra]\r\nWatchMode=1\r\n";

        GameConfig& config = GameConfig::instance();
        EXPECT_EQ(config.path(), u"config.ini");
        EXPECT_EQ(config.bgmVolume, 33);
        EXPECT_TRUE(config.watchMode);
        config.setBgmVolume(44);
        // Saved by hand because the write at exit comes too late for the checks below.
        EXPECT_TRUE(config.save());
        std::ifstream in("config.ini", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(text.starts_with("[Volume]\r\nBGM=44\r\n")) << text;
        EXPECT_NE(text.find("[Extra]\r\nWatchMode=1\r\n"), std::string::npos) << text;
    });
}

// Players pin their settings with a read-only file: it is read, kept at exit, and the exit says
// so once on the error output.
TEST_F(GameConfigTest, AReadOnlyFileIsReadAndKept) {
    const std::string pinned = "[Volume]\r\nBGM=33\r\n";
    writeFile(pinned);
    // Replaces all permission bits, leaving only reading for the owner. The directory itself stays
    // writable, which is what removing the file afterwards depends on.
    fs::permissions(file(), fs::perms::owner_read);
    testing::internal::CaptureStderr();
    {
        GameConfig config(path());
        EXPECT_EQ(config.bgmVolume, 33);
        // Makes the record differ from the file, so that a write that got through would show as
        // BGM=44.
        config.setBgmVolume(44);
    }
    // Taken after the block, because the refused write happens when the record is destroyed at its
    // end.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(), pinned);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("config.ini"), std::string::npos) << errors;
}

// A file that exists but cannot be read gives the defaults and is not overwritten; a file that
// cannot be written is reported on the error output. Neither is fatal.
TEST_F(GameConfigTest, FailuresToReadOrWriteAreReportedAndLeaveTheFileAlone) {
    // A directory under the file's name is something that exists but can be neither read nor
    // written as a file.
    fs::create_directory(file());
    testing::internal::CaptureStderr();
    {
        GameConfig config(path());
        EXPECT_EQ(config.bgmVolume, 70);
        EXPECT_FALSE(config.save());
    }
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("config.ini"), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_directory(file()));
    // Removing a directory this way works only when it is empty, so the step also fails if
    // anything was put inside it.
    fs::remove(file());

    // The folder "gone" is never made. Reading just finds no file, which is the ordinary case of
    // defaults, but saving has nowhere to write and must return false instead of creating the
    // folder.
    const std::u16string missingFolder =
        platform::toUtf16((fs::path(directory_.path()) / "gone" / "config.ini").string());
    testing::internal::CaptureStderr();
    {
        GameConfig config(missingFolder);
        EXPECT_FALSE(config.save());
    }
    errors = testing::internal::GetCapturedStderr();
    // The message has to carry the path with its folder, not just the file name, so that the
    // reader can tell which place failed.
    EXPECT_NE(errors.find("gone/config.ini"), std::string::npos) << errors;
}

} // namespace
