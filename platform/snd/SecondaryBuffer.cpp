/*
 * Keeps a ring of PCM bytes that callers fill through lock and unlock and a mixer drains through
 * pull. A locked region is a staged copy, so the mixer goes on reading the old bytes until unlock
 * writes the new ones back. pull moves the play cursor, which fires notifications and ends or
 * wraps playback. Cursor, flags, gains and notifications are shared by both sides under mutex_.
 */
#include "platform/snd/SecondaryBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace platform::snd {
namespace {

constexpr std::uint32_t minRate = 100;
constexpr std::uint32_t maxRate = 200000;
constexpr std::uint32_t minBufferBytes = 4;
constexpr std::uint32_t maxBufferBytes = 0x0FFFFFFF;

// The derived fields must agree with the basic ones: 16-bit stereo at 44100 needs blockAlign 4 and
// avgBytesPerSec 176400.
bool playable(const WaveFormat& f) {
    return f.formatTag == formatTagPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= minRate &&
           f.samplesPerSec <= maxRate && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

// Unsigned 8-bit samples have their zero level in the middle of the range, at 0x80.
std::uint8_t silence(const WaveFormat& format) {
    return format.bitsPerSample == 8 ? 0x80 : 0;
}

} // namespace

Result SecondaryBuffer::check(const BufferDesc& desc) {
    // The format comes first because it guarantees a nonzero blockAlign for the remainder below.
    if (!playable(desc.format)) {
        return Result::badFormat;
    }
    if (desc.bufferBytes < minBufferBytes || desc.bufferBytes > maxBufferBytes ||
        desc.bufferBytes % desc.format.blockAlign != 0) {
        return Result::invalidParam;
    }
    return Result::ok;
}

SecondaryBuffer::SecondaryBuffer(const BufferDesc& desc, std::shared_ptr<Mixer> mixer)
    : format_(desc.format), mixer_(std::move(mixer)), ring_(desc.bufferBytes, silence(desc.format)),
      staging_(desc.bufferBytes) {
    assert(check(desc) == Result::ok);
}

SecondaryBuffer::~SecondaryBuffer() {
    // Must finish before the members go, as the mixer may be pulling from the ring until detach
    // returns.
    mixer_->detach(*this);
}

Result SecondaryBuffer::lock(std::uint32_t offset, std::uint32_t bytes, LockedRegions& regions,
                             LockMode mode) {
    // Cleared first, so a failed lock hands out no pointers.
    regions = {};
    std::lock_guard guard(mutex_);
    if (mode == LockMode::entireBuffer) {
        offset = 0;
        bytes = size();
    }
    if (locked_) {
        return Result::invalidCall;
    }
    if (offset >= size() || bytes == 0 || bytes > size()) {
        return Result::invalidParam;
    }
    regions.first = staging_.data() + offset;
    // A range past the end continues at the start: with size 1000, offset 800 and 300 bytes, first
    // has 200 bytes at 800 and second has 100 bytes at 0.
    regions.firstBytes = std::min(bytes, size() - offset);
    regions.secondBytes = bytes - regions.firstBytes;
    regions.second = regions.secondBytes != 0 ? staging_.data() : nullptr;
    // The staged bytes start as the ring's content, so what the caller leaves unwritten goes back
    // unchanged.
    copyRegions(regions, false);
    lockedRegions_ = regions;
    locked_ = true;
    return Result::ok;
}

Result SecondaryBuffer::unlock(const LockedRegions& regions) {
    std::lock_guard guard(mutex_);
    if (!locked_) {
        return Result::invalidCall;
    }
    // The pointers must be those lock gave, but the sizes may be smaller, and then only that much
    // is written back. A mismatch leaves the buffer locked, so the caller can try again.
    if (regions.first != lockedRegions_.first || regions.second != lockedRegions_.second ||
        regions.firstBytes > lockedRegions_.firstBytes || regions.secondBytes > lockedRegions_.secondBytes) {
        return Result::invalidParam;
    }
    copyRegions(regions, true);
    locked_ = false;
    return Result::ok;
}

void SecondaryBuffer::copyRegions(const LockedRegions& regions, bool toRing) {
    const auto copy = [&](std::uint8_t* staged, std::uint32_t bytes) {
        // Staging and ring have the same size, so a region has the same offset in both.
        std::uint8_t* inRing = ring_.data() + (staged - staging_.data());
        if (toRing) {
            std::memcpy(inRing, staged, bytes);
        } else {
            std::memcpy(staged, inRing, bytes);
        }
    };
    copy(regions.first, regions.firstBytes);
    if (regions.second != nullptr) {
        copy(regions.second, regions.secondBytes);
    }
}

Result SecondaryBuffer::play(PlayMode mode) {
    std::lock_guard guard(mutex_);
    // The cursor is not moved, so play resumes where stop left it; during playback only the
    // looping mode can change.
    playing_ = true;
    looping_ = mode == PlayMode::looping;
    return Result::ok;
}

Result SecondaryBuffer::stop() {
    std::lock_guard guard(mutex_);
    playing_ = false;
    ++generation_;
    return Result::ok;
}

Result SecondaryBuffer::getCurrentPosition(std::uint32_t& playCursor) const {
    std::lock_guard guard(mutex_);
    playCursor = cursor_;
    return Result::ok;
}

Result SecondaryBuffer::setCurrentPosition(std::uint32_t playCursor) {
    std::lock_guard guard(mutex_);
    if (playCursor >= size()) {
        return Result::invalidParam;
    }
    // Rounds down to a whole frame, so 1003 becomes 1000 with a blockAlign of 4.
    cursor_ = playCursor - playCursor % format_.blockAlign;
    ++generation_;
    return Result::ok;
}

Result SecondaryBuffer::setVolume(std::int32_t volume) {
    return setLevel(volume_, volume, volumeMin, volumeMax);
}

Result SecondaryBuffer::setPan(std::int32_t pan) {
    return setLevel(pan_, pan, panLeft, panRight);
}

Result SecondaryBuffer::setLevel(std::int32_t& level, std::int32_t value, std::int32_t min,
                                 std::int32_t max) {
    if (value < min || value > max) {
        return Result::invalidParam;
    }
    std::lock_guard guard(mutex_);
    // level refers to volume_ or pan_, so it must be set before the gains are computed from both.
    level = value;
    gains_ = stereoGains(volume_, pan_);
    return Result::ok;
}

Result SecondaryBuffer::setNotificationPositions(std::span<const NotifyPosition> positions) {
    // Runs without the mutex, since the ring never changes its size. One bad position rejects the
    // whole list and keeps the old one; an empty list removes all notifications.
    const bool valid = std::all_of(positions.begin(), positions.end(), [this](const NotifyPosition& p) {
        return p.offset < size() && static_cast<bool>(p.notify);
    });
    if (!valid) {
        return Result::invalidParam;
    }
    std::vector<NotifyPosition> sorted(positions.begin(), positions.end());
    std::stable_sort(sorted.begin(), sorted.end(), [this](const NotifyPosition& a, const NotifyPosition& b) {
        return reachedAt(a) < reachedAt(b);
    });
    std::lock_guard guard(mutex_);
    notifications_ = std::move(sorted);
    return Result::ok;
}

SecondaryBuffer::MixState SecondaryBuffer::mixState() const {
    std::lock_guard guard(mutex_);
    // Taken under one lock, so the three values belong together.
    return {playing_, gains_, generation_};
}

std::size_t SecondaryBuffer::pull(std::uint8_t* out, std::size_t bytes) {
    assert(bytes % format_.blockAlign == 0);
    std::lock_guard guard(mutex_);
    std::size_t done = 0;
    // playing_ is tested again each time because advance clears it at the end of a one-shot play.
    while (playing_ && done < bytes) {
        // A chunk stops at the end of the ring: with size 1000 and the cursor at 900, a looping
        // pull of 300 copies 100 and then 200.
        const auto chunk = static_cast<std::uint32_t>(std::min<std::size_t>(bytes - done, size() - cursor_));
        std::memcpy(out + done, ring_.data() + cursor_, chunk);
        done += chunk;
        advance(chunk);
    }
    return done;
}

void SecondaryBuffer::advance(std::uint32_t bytes) {
    const std::uint32_t from = cursor_;
    const std::uint32_t to = cursor_ + bytes;
    for (const NotifyPosition& position : notifications_) {
        const std::uint32_t at = reachedAt(position);
        // The start is excluded and the end included, so a position at 200 fires on the move from
        // 100 to 200 and not again on the next move from 200.
        if (from < at && at <= to) {
            // Called with mutex_ held, so notify must not call methods of this buffer that lock
            // it.
            position.notify();
        }
    }
    if (to < size()) {
        cursor_ = to;
        return;
    }
    cursor_ = 0;
    // generation_ stays the same, so samples already pulled still count as part of the sound when
    // it ends by itself.
    playing_ = looping_;
}

} // namespace platform::snd
