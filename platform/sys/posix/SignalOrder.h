#pragma once
// A signal on a handle (an eventfd written, then found readable by poll) orders what the signalling
// thread did before it ahead of what the waiter does after it. Race checkers cannot see that
// through the kernel; these calls tell ThreadSanitizer so, and do nothing in other builds.
#include "platform/sys/Handle.h"

namespace platform::posix {

// Right before the handle is signalled.
void releaseThrough(Handle handle);
// Right after a wait found the handle signalled.
void acquireThrough(Handle handle);

} // namespace platform::posix
