// How long the program takes from its process start to the logo's first drawn frame, with the
// build's sample data on the OpenGL device. The limit holds for an optimised build; the
// sanitized one only reports its figure.
#include "engine/game/Application.h"
#include "game/front/LogoPanel.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/RunningGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using namespace tesk::test;

// Seconds since this process started, to the clock tick.
double secondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The fields after the command's closing bracket; the start time is field 22 of the line.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int k = 3; k < 22; ++k) {
        rest >> field;
    }
    unsigned long long startTicks = 0;
    rest >> startTicks;
    double uptime = 0.0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(StartUp, TheLogoIsDrawnWithinASecondOfTheProcessStart) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        double logoDrawn = -1.0;
        StartedGame game(work, vx::test::GraphicsBackend::openGL);
        {
            const ScopedListener draw(vx::game::Application::instance().postDrawListeners(), [&] {
                if (logoDrawn < 0.0 && dynamic_cast<const tesk::LogoPanel*>(frontPanel()) != nullptr) {
                    logoDrawn = secondsSinceProcessStart();
                }
            });
            game.harness.run(2);
        }
        ASSERT_GE(logoDrawn, 0.0) << "the logo was drawn";
        std::cout << "start-up: the logo's first frame " << logoDrawn << " s after the process start\n";
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
        EXPECT_LE(logoDrawn, 1.0);
#endif
    });
}

} // namespace
