#pragma once
// Runs a test body in a fresh process: the test binary is started again for the calling test
// alone (GoogleTest's "threadsafe" death-test style), so every singleton is made anew there.
// Failed assertions inside the body are written to the child's error output and fail the
// calling test, which shows that output. The child then exits normally, so the singletons end in
// reverse order as at the game's exit. A GTEST_SKIP inside the body skips the calling test.
#include <functional>

namespace vx::test {

void expectInFreshProcess(const std::function<void()>& body);

} // namespace vx::test
