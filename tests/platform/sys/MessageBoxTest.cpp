/*
 * Checks the fatal message and the yes/no question where nobody could answer a box. The fatal
 * cases are death tests: a child process shows the text and terminates, and the parent looks for
 * the UTF-8 bytes in the child's stderr. The question cases run in the test process itself, so the
 * one that changes the options does so through a scoped object.
 */
#include "platform/sys/MessageBox.h"

#include "platform/sys/test/ScriptedQuestion.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <thread>

namespace {

// "データが壊れています" in UTF-8, as stderr must show it.
constexpr const char16_t* fatalText = u"データが壊れています";
// EXPECT_DEATH searches stderr for this as a regular expression. None of its bytes is a regex
// metacharacter, so it matches literally, newline included.
constexpr const char* fatalTextUtf8 =
    "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x81\x8C\xE5\xA3\x8A\xE3\x82\x8C"
    "\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99\n";

bool hasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

class FatalMessage : public testing::Test {
protected:
    // The threadsafe style runs the test binary anew for the child instead of only forking, so the
    // child inherits no half-copied thread state.
    FatalMessage() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalMessage, HeadlessWritesTheTextToStderr) {
    // The statement runs in the child alone, so the parent's headless option stays as it was.
    EXPECT_DEATH(
        {
            platform::options().headless = true;
            platform::showFatalMessage(fatalText);
            std::terminate();
        },
        fatalTextUtf8);
}

TEST_F(FatalMessage, OtherThreadsShowNoBox) {
    EXPECT_DEATH(
        {
            std::thread([] {
                platform::showFatalMessage(fatalText);
                // Terminating here ends the whole child process, so the join below never returns.
                std::terminate();
            }).join();
        },
        fatalTextUtf8);
}

// Without a display SDL fails to show the box at once, so the message still goes out and nothing hangs.
TEST_F(FatalMessage, MainThreadWithoutDisplayDoesNotHang) {
    if (hasDisplay()) {
        GTEST_SKIP() << "a real display would show a box and wait for a click";
    }
    EXPECT_DEATH(
        {
            platform::showFatalMessage(fatalText);
            std::terminate();
        },
        fatalTextUtf8);
}

TEST(Question, HeadlessAnswersNoUnlessScripted) {
    vx::test::ScopedOptions options;
    options->headless = true;
    EXPECT_FALSE(platform::askYesNo(u"フルスクリーンモードで実行しますか？", u"キルナヴェイ"));
    for (bool answer : {true, false}) {
        platform::test::scriptQuestionAnswer(answer);
        EXPECT_EQ(platform::askYesNo(u"フルスクリーンモードで実行しますか？", u"キルナヴェイ"), answer);
    }
    platform::test::scriptQuestionAnswer(std::nullopt);
}

TEST(Question, NoBoxMeansNo) {
    if (hasDisplay()) {
        GTEST_SKIP() << "a real display would show a box and wait for a click";
    }
    EXPECT_FALSE(platform::askYesNo(u"フルスクリーンモードで実行しますか？", u"キルナヴェイ"));
}

} // namespace
