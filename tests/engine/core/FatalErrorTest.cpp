#include "engine/core/ErrorHandler.h"

#include "engine/core/Singleton.h"
#include "engine/core/Thread.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Options.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// "壊れています" in UTF-8.
constexpr const char16_t* message = u"壊れています";
constexpr const char* messageUtf8 =
    "\xE5\xA3\x8A\xE3\x82\x8C\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99";
constexpr const char* exitMarker = "exit sequence ran";

// Matches output that holds every text of one list and none of the other.
class OutputMatcher : public testing::MatcherInterface<const std::string&> {
public:
    OutputMatcher(std::vector<std::string> present, std::vector<std::string> absent)
        : present_(std::move(present)), absent_(std::move(absent)) {}

    bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
        for (const auto& text : present_) {
            if (output.find(text) == std::string::npos) {
                return false;
            }
        }
        for (const auto& text : absent_) {
            if (output.find(text) != std::string::npos) {
                return false;
            }
        }
        return true;
    }

    void DescribeTo(std::ostream* os) const override {
        *os << "holds [";
        for (const auto& text : present_) {
            *os << " \"" << text << '"';
        }
        *os << " ] and none of [";
        for (const auto& text : absent_) {
            *os << " \"" << text << '"';
        }
        *os << " ]";
    }

private:
    std::vector<std::string> present_;
    std::vector<std::string> absent_;
};

testing::Matcher<const std::string&> output(std::vector<std::string> present,
                                            std::vector<std::string> absent) {
    return testing::MakeMatcher(new OutputMatcher(std::move(present), std::move(absent)));
}

// Stands for the configuration, whose destructor writes "config.ini" in a normal exit.
class ExitProbe : public vx::Singleton<ExitProbe> {
    friend class vx::Singleton<ExitProbe>;
    ExitProbe() = default;
    ~ExitProbe() { std::fputs(exitMarker, stderr); }
};

// The handler start-up installs: the message box, then the terminate path.
void showAndTerminate(const char16_t* text) {
    platform::showFatalMessage(text);
    std::terminate();
}

class FatalErrorDeathTest : public testing::Test {
protected:
    FatalErrorDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalErrorDeathTest, DefaultHandlerEndsTheProcessWithoutShowingTheText) {
    EXPECT_EXIT(vx::errorHandler(message), testing::KilledBySignal(SIGABRT), output({}, {messageUtf8}));
}

TEST_F(FatalErrorDeathTest, FatalErrorShowsTheTextAndSkipsTheExitSequence) {
    EXPECT_EXIT(
        {
            platform::options().headless = true;
            vx::errorHandler = &showAndTerminate;
            ExitProbe::instance();
            vx::fatalError(message);
        },
        testing::KilledBySignal(SIGABRT), output({messageUtf8}, {exitMarker}));
}

class FailingThread : public vx::Thread {
    std::uint32_t run() override { vx::fatalError(message); }
};

// A fatal error on a streaming thread shows no box there and still ends the whole process.
TEST_F(FatalErrorDeathTest, FatalErrorOnAnotherThreadEndsTheProcess) {
    EXPECT_EXIT(
        {
            vx::errorHandler = &showAndTerminate;
            ExitProbe::instance();
            FailingThread thread;
            thread.start();
            thread.wait(vx::infinite);
        },
        testing::KilledBySignal(SIGABRT), output({messageUtf8}, {exitMarker}));
}

// The exit sequence itself runs in a normal exit, so the probe above really tells the two apart.
TEST_F(FatalErrorDeathTest, NormalExitRunsTheExitSequence) {
    EXPECT_EXIT(
        {
            ExitProbe::instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), output({exitMarker}, {}));
}

} // namespace
