#pragma once
// One fuzz input through a reader. A fatal error is the reader's clear refusal of a corrupt input:
// it unwinds back here and the input counts as handled. Memory faults, sanitizer reports, hangs and
// allocations over the harness's limits are what the fuzzer reports.
#include "tests/support/ThrowingErrorHandler.h"

#include <utility>

namespace vx::fuzz {

// True when action returned, false when it raised a fatal error.
template <class Action>
bool guarded(Action&& action) {
    const test::ThrowingErrorHandler installed;
    try {
        std::forward<Action>(action)();
    } catch (const test::FatalError&) {
        return false;
    }
    return true;
}

} // namespace vx::fuzz
