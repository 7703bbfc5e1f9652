#pragma once
// Pollable handles of the layer: file descriptors (eventfd, timerfd).

namespace platform {

using Handle = int;
constexpr Handle invalidHandle = -1;

// Closes handle and leaves it invalid; closing an invalid handle does nothing. False (errno set)
// when the system refuses.
bool closeHandle(Handle& handle);

} // namespace platform
