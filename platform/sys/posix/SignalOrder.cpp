#include "platform/sys/posix/SignalOrder.h"

#if defined(__SANITIZE_THREAD__)
#define VX_RACE_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VX_RACE_CHECKER 1
#endif
#endif

#ifdef VX_RACE_CHECKER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace platform::posix {

#ifdef VX_RACE_CHECKER
namespace {

// One address per descriptor number; descriptors that share one are only ordered more than needed.
char slots[4096];

void* slotOf(Handle handle) {
    return &slots[static_cast<unsigned>(handle) % sizeof slots];
}

} // namespace

void releaseThrough(Handle handle) {
    __tsan_release(slotOf(handle));
}

void acquireThrough(Handle handle) {
    __tsan_acquire(slotOf(handle));
}
#else
void releaseThrough(Handle) {}
void acquireThrough(Handle) {}
#endif

} // namespace platform::posix
