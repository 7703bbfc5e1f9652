#pragma once
// An invariant of a reader that a harness checks on every input; a broken one is reported by the
// fuzzer as a crash with the input that broke it. The message goes to stdout: the runs close
// stderr (-close_fd_mask=2) so that readers' own diagnostics do not flood the log.
#include <cstdio>
#include <cstdlib>

namespace vx::fuzz {

inline void check(bool holds, const char* what) {
    if (!holds) {
        std::printf("invariant broken: %s\n", what);
        std::fflush(stdout);
        std::abort();
    }
}

} // namespace vx::fuzz
