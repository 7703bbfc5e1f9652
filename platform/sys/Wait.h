#pragma once
// Waiting on pollable handles (eventfd, timerfd): the Linux side of WaitForSingleObject and
// WaitForMultipleObjects. A handle counts as signalled while it is readable.
#include "platform/sys/Handle.h"

#include <cstdint>
#include <span>

namespace platform {

constexpr std::uint32_t waitInfinite = 0xFFFFFFFF;

enum class WaitResult { signalled, timedOut, failed };

// Waits up to milliseconds (waitInfinite: no limit). On failure errno holds the cause.
WaitResult waitFor(Handle handle, std::uint32_t milliseconds);

// Waits without a limit until any handle is signalled and returns the lowest signalled index;
// -1 on failure, errno holding the cause.
int waitForAny(std::span<const Handle> handles);

} // namespace platform
