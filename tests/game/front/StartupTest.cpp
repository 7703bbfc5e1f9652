// Start-up on the recording device in fresh processes: what the configuration hands to the
// framework, the step order around the window's creation, the full-screen answer and the window's
// close written back at exit, quit on Escape, and a fatal error that ends the process unsaved.
#include "game/front/Startup.h"
#include "engine/core/ErrorHandler.h"
#include "engine/game/Application.h"
#include "engine/game/KeyboardManager.h"
#include "engine/game/SoundManager.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/LogoPanel.h"
#include "platform/sys/Utf.h"
#include "platform/sys/test/ScriptedQuestion.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <typeinfo>

namespace {

using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::game::Application;
using vx::game::Window;
using vx::test::GraphicsBackend;

struct Handed {
    bool usePerformanceCounter;
    bool fps30Mode;
    int vsyncMode;
    bool noDirectInput;
    std::uint32_t clientWidth, clientHeight;
    float bgm, se, voice;
    float sera, saki, other; // voice channels 0, 1 and 10
};

struct ConfigCase {
    const char* what;
    const char* ini;
    Handed handed;
};

const ConfigCase configCases[] = {
    {"defaults", "", {true, false, 1, false, 800, 600, 0.7f, 0.7f, 1.0f, 0.8f, 0.8f, 0.8f}},
    {"every switch",
     "[System]\nNonWaitVSync=1\n30FPSMode=1\nNonUsePerformanceCounter=1\nNonUseDirectInput=1\n"
     "[Window]\nwidth=1024\nheight=768\n"
     "[Volume]\nBGM=100\nSE=0\nVoiceMaster=50\nVoiceSera=120\nVoiceSaki=0\nVoiceOther=33\n",
     {false, true, 0, true, 1024, 768, 1.0f, 0.0f, 0.5f, 1.2f, 0.0f, 33 * 0.01f}},
    {"30 frames a second waits for vertical sync",
     "[System]\n30FPSMode=1\n",
     {true, true, 1, false, 800, 600, 0.7f, 0.7f, 1.0f, 0.8f, 0.8f, 0.8f}},
};

TEST(Startup, HandsTheConfigurationToTheFramework) {
    for (const ConfigCase& row : configCases) {
        SCOPED_TRACE(row.what);
        SharedWorkDir work;
        work.writeText("config.ini", row.ini);
        vx::test::expectInFreshProcess([&] {
            StartedGame game(work, GraphicsBackend::recording);
            const Handed& expected = row.handed;
            const Application& application = Application::instance();
            EXPECT_EQ(application.usePerformanceCounter(), expected.usePerformanceCounter);
            EXPECT_EQ(application.fps30Mode(), expected.fps30Mode);
            EXPECT_EQ(application.vsyncMode(), expected.vsyncMode);
            EXPECT_EQ(vx::game::KeyboardManager::instance().noDirectInput(), expected.noDirectInput);
            const Window& window = Window::instance();
            EXPECT_TRUE(window.windowed());
            EXPECT_FALSE(window.useDirect3D9Ex());
            EXPECT_EQ(window.iconResourceId(), 101);
            EXPECT_EQ(window.backBufferWidth(), 800u);
            EXPECT_EQ(window.backBufferHeight(), 600u);
            EXPECT_EQ(window.clientWidth(), expected.clientWidth);
            EXPECT_EQ(window.clientHeight(), expected.clientHeight);
            EXPECT_EQ(window.caption(), vx::WString(u"キルナヴェイ"));
            vx::game::SoundManager& sound = vx::game::SoundManager::instance();
            EXPECT_FLOAT_EQ(sound.bgmVolume(), expected.bgm);
            EXPECT_FLOAT_EQ(sound.seVolume, expected.se);
            EXPECT_FLOAT_EQ(sound.voiceVolume, expected.voice);
            ASSERT_EQ(sound.voiceChannelVolumes.size(), 11u);
            EXPECT_FLOAT_EQ(sound.voiceChannelVolumes[0], expected.sera);
            EXPECT_FLOAT_EQ(sound.voiceChannelVolumes[1], expected.saki);
            EXPECT_FLOAT_EQ(sound.voiceChannelVolumes[10], expected.other);
            // The logo goes in the loop, before the texture cache it holds a texture of.
            game.harness.run(1);
        });
    }
}

// The handler comes before anything can fail, the window and its device only once every setting
// is made, the sound device after the window and the logo last.
TEST(Startup, MakesTheWindowAfterItsSettingsAndTheSoundAfterTheWindow) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        std::vector<std::string> windowMadeAt;
        std::vector<std::string> steps;
        StartedGame game(work, GraphicsBackend::recording, [&](const char* name) {
            steps.push_back(name);
            if (Window::instance().created() && windowMadeAt.empty()) {
                windowMadeAt.push_back(name);
                EXPECT_EQ(Window::instance().caption(), vx::WString(u"キルナヴェイ"));
            }
            if (steps.size() == 1) {
                EXPECT_EQ(vx::errorHandler, &tesk::showFatalError);
            }
        });
        ASSERT_EQ(windowMadeAt.size(), 1u);
        const auto made = std::find(steps.begin(), steps.end(), windowMadeAt[0]);
        const auto sound = std::find(steps.begin(), steps.end(), "sound");
        EXPECT_LT(made, sound);
        EXPECT_EQ(steps.back(), "logo");
        EXPECT_EQ(steps.size(), 13u);
        ASSERT_TRUE(game.state.logo);
        EXPECT_EQ(typeid(*game.state.logo), typeid(tesk::LogoPanel));
        game.harness.run(1);
    });
}

// AskWindowMode answered No plays windowed and writes FullScreen=0 at exit, also when the window
// is closed during the logo; the lines of the file the game does not own stay.
TEST(Startup, ClosingDuringTheLogoWritesTheAnswerToTheFullScreenQuestion) {
    SharedWorkDir work;
    work.writeText("config.ini", "[Window]\nFullScreen=1\nAskWindowMode=1\n[Extra]\nWatchMode=1\n");
    vx::test::expectInFreshProcess([&] {
        platform::test::scriptQuestionAnswer(false);
        StartedGame game(work, GraphicsBackend::recording);
        EXPECT_TRUE(Window::instance().windowed());
        const ScopedListener closer(Application::instance().frameStartListeners(), [&] {
            if (game.harness.pass() == 20) {
                game.harness.recording()->window()->postClose();
            }
        });
        EXPECT_EQ(game.harness.run(1000), 21u);
        EXPECT_TRUE(Window::instance().children().empty());
    });
    const std::optional<std::string> written = work.readText("config.ini");
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("FullScreen=0"), std::string::npos) << *written;
    EXPECT_NE(written->find("AskWindowMode=1"), std::string::npos) << *written;
    EXPECT_NE(written->find("WatchMode=1"), std::string::npos) << *written;
}

// With QuitOnEscape, Escape at pass 30 closes every panel, which the next pass drops, ending the
// loop; without it Escape does nothing.
TEST(Startup, EscapeEndsTheGameOnlyWithQuitOnEscape) {
    struct Row {
        const char* ini;
        std::uint64_t passes;
    };
    for (const Row& row : {Row{"[System]\nQuitOnEscape=1\n", 32}, Row{"", 61}}) {
        SCOPED_TRACE(row.ini);
        SharedWorkDir work;
        work.writeText("config.ini", row.ini);
        vx::test::expectInFreshProcess([&] {
            StartedGame game(work, GraphicsBackend::recording);
            game.keys.hold(30, {1});
            EXPECT_EQ(game.harness.run(60), row.passes);
        });
    }
}

// A missing entry is fatal: the message on stderr, the end of the process, no config.ini.
TEST(Startup, FatalErrorEndsTheProcessWithoutWritingTheConfiguration) {
    SharedWorkDir work;
    {
        const vx::test::TempDir elsewhere;
        elsewhere.writeArchive({{u"data/other.png", vx::test::bytesOf("x")}});
        std::filesystem::remove(work.file("data.dat"));
        std::filesystem::copy_file(std::filesystem::path(elsewhere.path()) / "data.dat",
                                   work.file("data.dat"));
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ StartedGame game(work, GraphicsBackend::recording); }, ::testing::KilledBySignal(SIGABRT),
                "veltrane_logo.png");
    EXPECT_FALSE(work.readText("config.ini"));
}

} // namespace
