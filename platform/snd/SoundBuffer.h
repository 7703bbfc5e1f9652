#pragma once
// A secondary sound buffer: a ring of PCM bytes in its own format with a byte play cursor. While
// playing, the mixer takes bytes from the cursor on, wraps at the end when looping and stops there
// otherwise (the cursor back at 0), and calls the notification of every position the cursor reaches.
// Destroying a buffer stops it; after stop() or destruction no notification is called any more.
// Every call may come from any thread.
#include "platform/snd/SoundTypes.h"

#include <span>

namespace platform::snd {

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    // Locks bytes from offset on (the whole buffer with LockMode::entireBuffer, offset and bytes
    // ignored); a range past the end goes on at the start in the second region. The regions hold
    // the buffer's current bytes; what is written there reaches the ring with unlock. One lock at
    // a time.
    virtual Result lock(std::uint32_t offset, std::uint32_t bytes, LockedRegions& regions, LockMode mode) = 0;
    // Takes the regions lock() gave; their byte counts may be lowered to what was written.
    virtual Result unlock(const LockedRegions& regions) = 0;

    // Starts or goes on playing from the cursor; on a playing buffer only the mode changes.
    virtual Result play(PlayMode mode) = 0;
    // Stops and keeps the cursor.
    virtual Result stop() = 0;

    virtual Result getCurrentPosition(std::uint32_t& playCursor) const = 0;
    // Rounded down to a whole frame.
    virtual Result setCurrentPosition(std::uint32_t playCursor) = 0;

    // volumeMin..volumeMax hundredths of a decibel.
    virtual Result setVolume(std::int32_t volume) = 0;
    // panLeft..panRight.
    virtual Result setPan(std::int32_t pan) = 0;

    // Replaces every notification; offsets lie inside the buffer.
    virtual Result setNotificationPositions(std::span<const NotifyPosition> positions) = 0;
};

} // namespace platform::snd
