#pragma once
// The GL driver allocates state for windows, contexts and the first draw, clear or blit of a context
// and never frees some of it; leak checks are for this program's memory, not the driver's. Wraps
// those calls.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::gfx {

class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {} // user-provided, so a scope object raises no unused-variable warning
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace platform::gfx
