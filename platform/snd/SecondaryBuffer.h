#pragma once
// The one buffer implementation every backend mixes: the ring, the play cursor, the notifications
// and the staging area that lock() hands out. Callers and the mixer meet under one mutex, which the
// mixer holds only while it copies a chunk out of the ring.
#include "platform/snd/Gain.h"
#include "platform/snd/Mixer.h"
#include "platform/snd/SoundBuffer.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::snd {

class SecondaryBuffer final : public SoundBuffer {
public:
    // ok when a buffer can be made from desc (see SoundDevice::createSoundBuffer).
    static Result check(const BufferDesc& desc);

    // desc must pass check(); the buffer detaches itself from mixer when destroyed.
    SecondaryBuffer(const BufferDesc& desc, std::shared_ptr<Mixer> mixer);
    ~SecondaryBuffer() override;

    Result lock(std::uint32_t offset, std::uint32_t bytes, LockedRegions& regions, LockMode mode) override;
    Result unlock(const LockedRegions& regions) override;
    Result play(PlayMode mode) override;
    Result stop() override;
    Result getCurrentPosition(std::uint32_t& playCursor) const override;
    Result setCurrentPosition(std::uint32_t playCursor) override;
    Result setVolume(std::int32_t volume) override;
    Result setPan(std::int32_t pan) override;
    Result setNotificationPositions(std::span<const NotifyPosition> positions) override;

    // Mixer side.
    const WaveFormat& format() const { return format_; }

    struct MixState {
        bool playing = false;
        StereoGains gains;
        // Changes whenever the cursor jumps or the buffer is stopped, so converted samples that
        // are still queued in a backend belong to a sound that no longer goes on.
        std::uint32_t generation = 0;
    };
    MixState mixState() const;

    // Copies up to bytes (whole frames) from the play cursor on into out, moves the cursor and
    // calls the notifications it reaches. Fewer bytes come back when the buffer is not playing or
    // a one-shot play reaches the end.
    std::size_t pull(std::uint8_t* out, std::size_t bytes);

private:
    std::uint32_t size() const { return static_cast<std::uint32_t>(ring_.size()); }
    // Where the cursor, counted from 0 to the end of the ring, reaches a position: offset 0 is
    // reached when it wraps. Positions are kept in this order, so they fire in cursor order.
    std::uint32_t reachedAt(const NotifyPosition& position) const {
        return position.offset == 0 ? size() : position.offset;
    }
    // Moves the cursor by bytes that do not cross the end of the ring.
    void advance(std::uint32_t bytes);
    // Sets the volume or the pan within its range and updates the gains.
    Result setLevel(std::int32_t& level, std::int32_t value, std::int32_t min, std::int32_t max);
    void copyRegions(const LockedRegions& regions, bool toRing);

    const WaveFormat format_;
    const std::shared_ptr<Mixer> mixer_;

    mutable std::mutex mutex_;
    std::vector<std::uint8_t> ring_;
    std::vector<std::uint8_t> staging_;
    std::uint32_t cursor_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    bool locked_ = false;
    LockedRegions lockedRegions_;
    std::int32_t volume_ = volumeMax;
    std::int32_t pan_ = 0;
    StereoGains gains_;
    std::uint32_t generation_ = 0;
    std::vector<NotifyPosition> notifications_;
};

} // namespace platform::snd
