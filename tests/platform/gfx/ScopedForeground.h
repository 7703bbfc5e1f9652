#pragma once
// Sets platform::options().forceForeground for one test and puts the old value back.
#include "platform/sys/Options.h"

namespace platform::gfx::testing {

class ScopedForeground {
public:
    explicit ScopedForeground(bool forced) : saved_(platform::options().forceForeground) {
        platform::options().forceForeground = forced;
    }
    ~ScopedForeground() { platform::options().forceForeground = saved_; }
    ScopedForeground(const ScopedForeground&) = delete;
    ScopedForeground& operator=(const ScopedForeground&) = delete;

private:
    bool saved_;
};

} // namespace platform::gfx::testing
