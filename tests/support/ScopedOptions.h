#pragma once
// Gives a test its own platform::options() and puts the previous values back at the end.
#include "platform/sys/Options.h"

namespace vx::test {

class ScopedOptions {
public:
    ScopedOptions() : saved_(platform::options()) {}
    ~ScopedOptions() { platform::options() = saved_; }
    ScopedOptions(const ScopedOptions&) = delete;
    ScopedOptions& operator=(const ScopedOptions&) = delete;

    platform::Options* operator->() const { return &platform::options(); }

private:
    platform::Options saved_;
};

} // namespace vx::test
