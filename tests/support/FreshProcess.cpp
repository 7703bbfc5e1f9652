#include "tests/support/FreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vx::test {
namespace {

// The framework stays silent in the child of a death test: the body's results are collected
// and the failures written where the calling test shows them.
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
        }
    }
    std::fflush(stdout);
    std::exit(failed ? 1 : 0);
}

} // namespace

void expectInFreshProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runThenExit(body), ::testing::ExitedWithCode(0), "");
}

} // namespace vx::test
