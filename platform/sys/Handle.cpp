/*
 * Closes a descriptor through the caller's variable, invalidating it before the system call, so
 * even a refused close leaves no stale number behind to close again.
 */
#include "platform/sys/Handle.h"

#include <unistd.h>

namespace platform {

bool closeHandle(Handle& handle) {
    if (handle == invalidHandle) {
        return true;
    }
    Handle closing = handle;
    handle = invalidHandle;
    return close(closing) == 0;
}

} // namespace platform
