#include "tests/support/FreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vx::test {
namespace {

// Where a child that skipped leaves its reason for the parent: the child of a "threadsafe" death
// test is started by the parent itself, so both name the same file through the parent's id.
std::filesystem::path skipNoteOf(pid_t parent) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return std::filesystem::temp_directory_path() / ("vx-fresh-skip-" + std::to_string(parent) + "-" + name);
}

// The framework stays silent in the child of a death test: the body's results are collected
// and the failures written where the calling test shows them; a skip is handed to the parent.
[[noreturn]] void runThenExit(const std::function<void()>& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        body();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed()) {
            failed = true;
            std::fprintf(stderr, "%s:%d: Failure\n%s\n", result.file_name() ? result.file_name() : "?",
                         result.line_number(), result.message());
        } else if (result.skipped()) {
            std::ofstream(skipNoteOf(getppid())) << result.message();
        }
    }
    std::fflush(stdout);
    std::exit(failed ? 1 : 0);
}

} // namespace

void expectInFreshProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path skipNote = skipNoteOf(getpid());
    std::filesystem::remove(skipNote);
    EXPECT_EXIT(runThenExit(body), ::testing::ExitedWithCode(0), "");
    if (std::ifstream note(skipNote); note) {
        std::string reason((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
        note.close();
        std::filesystem::remove(skipNote);
        GTEST_SKIP() << reason;
    }
}

} // namespace vx::test
