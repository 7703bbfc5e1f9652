// The front-end screens through start-up and the real main loop on the recording device, with keys
// scripted per pass: which panel is in front, where its cursor is, the grey level its fade draws
// with and the menu sounds; the labels of the save slots from fixture files; and, on OpenGL, screenshots.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Vertex2D.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/LogoPanel.h"
#include "game/front/SaveSelectPanel.h"
#include "game/front/SaveSlotLabel.h"
#include "game/front/TitlePanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/FileTime.h"
#include "game/scene/GamePanel.h"
#include "game/scene/SaveRecord.h"
#include "game/ui/DarkPanel.h"
#include "platform/sys/Utf.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/RecordingSound.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::gfx::DeviceOp;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::game::Window;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;

// Key numbers as keys.hold() takes them.
constexpr std::uint8_t up = 200, down = 208, enter = 28, backSpace = 14;
// The grey level of a panel drawn without any fade.
constexpr int untinted = 255;

// The panels look() can tell apart; other also stands for a window without panels.
enum class Front { logo, title, saveSelect, game, dark, other };

// The flow test compares these names instead of the enum values, so a failure prints words. Two
// values sharing a name would pass as equal.
const char* frontName(Front front) {
    switch (front) {
    case Front::logo:
        return "logo";
    case Front::title:
        return "title";
    case Front::saveSelect:
        return "save slots";
    case Front::game:
        return "game";
    case Front::dark:
        return "dark";
    default:
        return "other";
    }
}

// The value -1 means that nothing was read: the panel has no cursor, or no 2D vertex was drawn.
struct Seen {
    Front front = Front::other;
    int cursor = -1;
    int grey = -1; // the fade's grey level: red of the first 2D vertex drawn
    std::vector<std::string> sounds;
};

// Takes the window's last child as the panel in front. An empty window gives a null panel, which
// fails each cast and leaves Front::other.
Seen look(const platform::gfx::RecordingDevice& device) {
    Seen seen;
    const vx::game::Panel* panel =
        Window::instance().children().empty() ? nullptr : Window::instance().children().back().get();
    if (const auto* title = dynamic_cast<const tesk::TitlePanel*>(panel)) {
        seen = {Front::title, title->cursor(), -1, {}};
    } else if (const auto* slots = dynamic_cast<const tesk::SaveSelectPanel*>(panel)) {
        seen = {Front::saveSelect, slots->cursor(), -1, {}};
    } else if (dynamic_cast<const tesk::LogoPanel*>(panel) != nullptr) {
        seen.front = Front::logo;
    } else if (const auto* game = dynamic_cast<const tesk::GamePanel*>(panel)) {
        // The in-game panel has no cursor, so its save slot is reported in that place, which shows
        // that the chosen slot was passed on.
        seen = {Front::game, game->saveSlot(), -1, {}};
    } else if (dynamic_cast<const tesk::DarkPanel*>(panel) != nullptr) {
        seen.front = Front::dark;
    }
    for (const platform::gfx::RecordedCall& call : device.calls()) {
        // The size check keeps the copy below from reading past a call that holds less than one
        // vertex.
        if (call.op == DeviceOp::DrawPrimitiveUP && call.data.size() >= sizeof(vx::game::Vertex2D)) {
            vx::game::Vertex2D vertex;
            // Copied rather than cast, since the recorded bytes need not be aligned for a vertex.
            std::memcpy(&vertex, call.data.data(), sizeof vertex);
            // Red is in bits 16 to 23: a colour of 0xFF727272 gives 0x72, which is 114.
            seen.grey = static_cast<int>(vertex.color >> 16 & 0xFF);
            break;
        }
    }
    return seen;
}

// The grey levels are shares of 255 with the fraction cut off. Pass 101 is step 1 of the title's
// 20, 255 / 20 = 12.75, so 12. The slots joined in pass 151 and fade in over 40 steps, so pass 171
// is step 20 and gives 127.
struct FlowRow {
    std::uint64_t pass;
    std::vector<std::uint8_t> keys; // held in this pass only
    Front front;
    int cursor; // the in-game panel's slot; -1 where the panel has none
    // A negative value leaves the grey unchecked, while a cursor of -1 is compared like any other.
    int grey;
    std::vector<std::string> sounds; // menu sounds of the pass
    const char* why;
};

// The sounds are compared by their whole path and in the order played.
const std::string cursorSound = "data/se/menu_cursor.wav";
const std::string enterSound = "data/se/menu_enter.wav";
const std::string cancelSound = "data/se/menu_cancel.wav";

// Passes count from 0; a panel added in a pass is drawn in it and updated from the next one.
const FlowRow flowRows[] = {
    {0, {}, Front::logo, -1, 0, {}, "the logo starts black"},
    {29, {}, Front::logo, -1, 242, {}, "fading in from frame 10"},
    {50, {}, Front::logo, -1, untinted, {}, "shown"},
    {80, {}, Front::logo, -1, 114, {}, "fading out"},
    {99, {}, Front::logo, -1, 0, {}, "black before the switch"},
    {100, {}, Front::title, 0, 0, {}, "the title joins at frame 100"},
    {101, {}, Front::title, 0, 12, {}, "fading in"},
    {120, {up}, Front::title, 0, untinted, {}, "the last fade-in frame takes no key"},
    {121, {down}, Front::title, 2, untinted, {cursorSound}, "settings"},
    {123, {up}, Front::title, 0, untinted, {cursorSound}, "start"},
    {125, {up, down}, Front::title, 0, untinted, {cursorSound, cursorSound}, "both in one pass: 0 -> 2 -> 0"},
    {127, {backSpace}, Front::title, 4, untinted, {cancelSound}, "Cancel moves to end without leaving"},
    {129, {down}, Front::title, 0, untinted, {cursorSound}, "end wraps to start"},
    {131, {enter}, Front::title, 0, 242, {enterSound}, "start fades out over 20 passes"},
    {140, {}, Front::title, 0, 127, {}, "still fading"},
    {151, {}, Front::saveSelect, 0, 0, {}, "the slots join"},
    {170, {up}, Front::saveSelect, 0, 121, {}, "no key before frame 20"},
    {171, {down}, Front::saveSelect, 1, 127, {cursorSound}, "slot 2"},
    {173, {up, enter}, Front::saveSelect, 0, 140, {cursorSound}, "Up wins and Decide is ignored"},
    {175, {down, up}, Front::saveSelect, 2, 153, {cursorSound}, "Up wins over Down, wrapping"},
    {177, {backSpace}, Front::title, 0, 0, {cancelSound}, "Cancel is back on the title at once"},
    {198, {enter}, Front::title, 0, 242, {enterSound}, "start again"},
    {218, {}, Front::saveSelect, 0, 0, {}, ""},
    {238, {down}, Front::saveSelect, 1, 127, {cursorSound}, ""},
    {240, {enter}, Front::saveSelect, 1, 140, {enterSound}, "slot 2 chosen while still fading in"},
    {260, {}, Front::game, 1, -1, {}, "the in-game panel of slot 2"},
    {261, {}, Front::dark, -1, -1, {}, "its scene covers its start"},
    {262, {}, Front::dark, -1, -1, {}, ""},
};

// The run of the rows above, one look per pass that has a row.
TEST(FrontEndFlow, LogoTitleAndSlotsFollowTheKeys) {
    SharedWorkDir work;
    // Window and Application are single instances, so the run gets a process of its own and starts
    // without panels or listeners from another test.
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::recording);
        MainLoopHarness& harness = game.harness;
        std::vector<std::pair<const FlowRow*, Seen>> seen;
        // The whole key script is entered before the loop starts, under the same pass numbers the
        // rows are checked at.
        for (const FlowRow& row : flowRows) {
            game.keys.hold(row.pass, row.keys);
        }
        tesk::test::RecordingSound sound;
        // Called after drawing, so the look sees the panel and the vertices of the same pass.
        const ScopedListener looker(vx::game::Application::instance().postDrawListeners(), [&] {
            // Taken in each pass, also in those without a row. Otherwise the sounds of a pass in
            // between would be counted in the next row.
            std::vector<std::string> played = sound.takeFiles();
            for (const FlowRow& row : flowRows) {
                if (row.pass == harness.pass()) {
                    seen.emplace_back(&row, look(*harness.recordingDevice()));
                    // The list is moved out, so a pass may have only one row: a second would find
                    // no sounds.
                    seen.back().second.sounds = std::move(played);
                }
            }
        });
        // Passes count from 0, so reaching the last row at 262 takes 263 of them. The rows must
        // stay in order, with the highest pass last.
        harness.run(flowRows[std::size(flowRows) - 1].pass + 1);
        // A row whose pass was not looked at would be missing from the results without a message,
        // so the count is checked first.
        ASSERT_EQ(seen.size(), std::size(flowRows));
        for (const auto& [row, got] : seen) {
            SCOPED_TRACE(testing::Message() << "pass " << row->pass << ": " << row->why);
            EXPECT_STREQ(frontName(got.front), frontName(row->front));
            EXPECT_EQ(got.cursor, row->cursor);
            if (row->grey >= 0) {
                EXPECT_EQ(got.grey, row->grey);
            }
            EXPECT_EQ(got.sounds, row->sounds);
        }
        // The test does not make this folder itself; it has to be there once the run is over.
        EXPECT_TRUE(fs::is_directory("save"));
    });
}

// A save record of a known time and play time, as the slot screen reads it.
std::vector<std::uint8_t> saveBytes(std::uint64_t fileTime, std::int32_t playFrames) {
    // Only the two times are set and the other fields keep their defaults. The result is a vector
    // so that callers can shorten or lengthen it.
    tesk::SaveRecord record;
    record.fileTime = fileTime;
    record.playFrames = playFrames;
    const tesk::SaveFileBytes bytes = tesk::encodeSaveRecord(record);
    return {bytes.begin(), bytes.end()};
}

// 2017-08-12 09:05:30 in 100 ns ticks from 1601.
constexpr std::uint64_t august2017 = (1502528730ull + 11644473600ull) * 10'000'000ull;
// Counted at 60 frames a second: 216000 to the hour, 3600 to the minute. The sum is 432000 + 18000
// + 420 = 450420 and must be shown as 2:05:07.
constexpr std::int32_t twoHoursFiveMinutesSeven = 216000 * 2 + 3600 * 5 + 60 * 7;

// An empty list of bytes can mean no file or a file of length 0, which give different states. The
// missing flag tells them apart.
struct LabelRow {
    const char* what;
    std::vector<std::uint8_t> bytes; // written as the slot file unless missing
    bool missing;
    tesk::SaveSlotState state;
    std::u16string date;
    std::u16string playTime;
};

TEST(SaveSlotLabel, ShowsTheDateAndPlayTimeOfWholeSavesOnly) {
    // Both are made from a valid save, so the length alone is what makes them unreadable.
    std::vector<std::uint8_t> cut = saveBytes(august2017, 0);
    cut.resize(11);
    std::vector<std::uint8_t> longer = saveBytes(august2017, 0);
    longer.push_back(0);
    // A time of 2 to the power 63 gives no date. The play time of 60 frames is valid, yet the slot
    // must count as unreadable as a whole.
    const std::vector<std::uint8_t> noDate = saveBytes(std::uint64_t{1} << 63, 60);
    // The date is written without leading zeros, while the play time pads minutes and seconds to
    // two digits. A negative play time is shown as zero and does not make the save unreadable.
    const LabelRow rows[] = {
        {"no file", {}, true, tesk::SaveSlotState::Free, u"", u""},
        {"a save", saveBytes(august2017, twoHoursFiveMinutesSeven), false, tesk::SaveSlotState::Saved,
         u"2017/8/12  9:5:30", u"PlayTime  2:05:07"},
        {"empty", {}, false, tesk::SaveSlotState::Unreadable, u"", u""},
        {"shorter than the header", cut, false, tesk::SaveSlotState::Unreadable, u"", u""},
        {"one byte too long", longer, false, tesk::SaveSlotState::Unreadable, u"", u""},
        {"a time without a date", noDate, false, tesk::SaveSlotState::Unreadable, u"", u""},
        {"negative play time", saveBytes(august2017, -5), false, tesk::SaveSlotState::Saved,
         u"2017/8/12  9:5:30", u"PlayTime  0:00:00"},
    };
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A new folder for each row, so that the "no file" case and the others cannot see a file
        // written before.
        const vx::test::TempDir dir;
        const vx::WString path = dir.file(u"save3.dat");
        if (!row.missing) {
            dir.writeFile(u"save3.dat", row.bytes);
        }
        const tesk::SlotLabel label = tesk::readSlotLabel(std::u16string(path.begin(), path.end()));
        EXPECT_EQ(label.state, row.state);
        // Compared as UTF-8 so that a failure prints readable text.
        EXPECT_EQ(platform::toUtf8(label.date), platform::toUtf8(row.date));
        EXPECT_EQ(platform::toUtf8(label.playTime), platform::toUtf8(row.playTime));
    }
}

// A plain file named "save" is left alone and every slot is free; a folder of a slot's name too.
TEST(SaveSlotLabel, ASaveThatIsNoFolderLeavesEverySlotFree) {
    const vx::test::TempDir dir;
    // Slot names are relative paths, so the test has to work from inside the temporary folder and
    // remember where it was.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the slots are read and can be removed later.
    std::ofstream("save") << "not a folder";
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(tesk::readSlotLabel(tesk::slotFileName(slot)).state, tesk::SaveSlotState::Free);
    }
    // The plain file has to go first, as a folder cannot be made under a name already taken.
    fs::remove("save");
    fs::create_directories("save/save2.dat");
    // Slots count from 0 and file names from 1, so slot 1 is the save2.dat that is a folder here.
    EXPECT_EQ(tesk::readSlotLabel(tesk::slotFileName(1)).state, tesk::SaveSlotState::Free);
    EXPECT_EQ(tesk::slotFileName(2), u"save/save3.dat");
    // Leaves the temporary folder before dir is destroyed, as some systems refuse to delete the
    // current folder.
    fs::current_path(previous);
}

// The screens on the OpenGL device, saved as PNG under the build folder for a person to look at:
// the logo centred, the title, and the slots with one save and one unreadable file.
TEST(FrontEndScreens, SavesScreenshotsOnOpenGL) {
    SharedWorkDir work;
    fs::create_directories(work.file("save"));
    // Slot 2 gets six bytes that are no save record and slot 3 a whole save. Slot 1 gets no file,
    // so the picture shows the three states side by side.
    std::ofstream(work.file("save/save2.dat"), std::ios::binary) << "broken";
    const std::vector<std::uint8_t> save = saveBytes(august2017, twoHoursFiveMinutesSeven);
    // Binary mode matters: a text stream may change line-end bytes on Windows, and one byte too
    // many already makes a save unreadable.
    std::ofstream(work.file("save/save3.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        // The title takes keys from pass 121 and its cursor starts on the entry that opens the
        // slots. After a fade-out of 20 passes they join in pass 150, so their fade-in of 40 is
        // over at pass 190.
        game.keys.hold(130, {enter});
        struct Shot {
            std::uint64_t pass;
            const char* name;
        };
        // Passes in which no fade is running. The title is taken at 125, before Enter is pressed
        // at 130.
        const Shot shots[] = {{50, "logo.png"}, {125, "title.png"}, {190, "save_slots.png"}};
        fs::create_directories(VX_SCREENSHOT_DIR);
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        {
            // The camera refers to the shots and frames by reference, and this block removes it as
            // soon as the run is over.
            const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
                for (const Shot& shot : shots) {
                    if (shot.pass == game.harness.pass()) {
                        // Read after drawing, when the back buffer holds the finished picture of
                        // this pass.
                        vx::game::GraphicManager::instance().device()->readBackBuffer(frames[shot.pass]);
                    }
                }
            });
            // Runs passes 0 to 190, so the last shot is included.
            game.harness.run(191);
        }
        for (const Shot& shot : shots) {
            const std::vector<std::uint32_t>& pixels = frames[shot.pass];
            // Looking up a pass that was not captured adds an empty picture. Stopping here keeps
            // the pixel checks below from indexing into it.
            ASSERT_EQ(pixels.size(), 800u * 600u) << shot.name;
            tesk::test::saveScreenshot(shot.name, pixels);
        }
        // The 512 x 256 logo is centred: x 144 .. 655 and y 172 .. 427, black around it.
        const std::vector<std::uint32_t>& logo = frames[50];
        // The picture is stored row by row, 800 pixels to a row. The mask drops alpha, so black
        // compares as 0 whatever its alpha.
        const auto rgb = [&](int x, int y) { return logo[static_cast<std::size_t>(y * 800 + x)] & 0xFFFFFF; };
        // One pair of neighbouring pixels for each edge, the first inside the logo and the second
        // just outside. The left edge is (800 - 512) / 2 = 144 and the top (600 - 256) / 2 = 172,
        // so a shift by a single pixel fails.
        for (const auto& [insideX, insideY, outsideX, outsideY] :
             {std::array{144, 300, 143, 300}, std::array{655, 300, 656, 300}, std::array{400, 172, 400, 171},
              std::array{400, 427, 400, 428}}) {
            EXPECT_NE(rgb(insideX, insideY), 0u) << insideX << "," << insideY;
            EXPECT_EQ(rgb(outsideX, outsideY), 0u) << outsideX << "," << outsideY;
        }
    });
}

} // namespace
