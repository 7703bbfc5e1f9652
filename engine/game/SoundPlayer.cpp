/*
 * Streams a decoder through a looping buffer from a dedicated thread. Public calls queue lambdas;
 * the thread wakes on a command or a buffer notification, runs what is queued, then refills
 * whichever half the play cursor has left. Playback state, the decoder and the end-of-source
 * bookkeeping belong to that thread, so they need no lock of their own; the mutex guards the
 * queue. getState is the one call that waits for an answer.
 */
#include "engine/game/SoundPlayer.h"

#include "engine/core/Waitable.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

namespace vx::game {
namespace {

using platform::snd::LockedRegions;
using platform::snd::LockMode;
using platform::snd::NotifyPosition;
using platform::snd::PlayMode;
using platform::snd::Result;

// Notifications sit this far into each half of the buffer.
constexpr std::uint32_t notifyOffset = 64;

} // namespace

std::int32_t SoundPlayer::toVolume(float volume) {
    if (!(volume > 0.0f)) {
        return platform::snd::volumeMin;
    }
    if (volume >= 1.0f) {
        return platform::snd::volumeMax;
    }
    // Below 0.01 the buffer would refuse the value and keep its previous, louder volume.
    return std::max(platform::snd::volumeMin, static_cast<std::int32_t>(5000.0f * std::log10(volume)));
}

std::int32_t SoundPlayer::toPan(float pan) {
    if (pan >= 1.0f) {
        return platform::snd::panRight;
    }
    if (pan <= -1.0f) {
        return platform::snd::panLeft;
    }
    // NaN fails both comparisons above, and converting it to an integer is undefined, so it
    // becomes the centre. 0.5 gives 5000.
    return std::isnan(pan) ? 0 : static_cast<std::int32_t>(pan * 10000.0f);
}

SoundPlayer::SoundPlayer(SoundDevicePtr device, float volume, float pan)
    : thread_(std::move(device), toVolume(volume), toPan(pan)) {
    thread_.start();
}

SoundPlayer::SoundPlayer(SoundDevicePtr device, SoundDecoderPtr decoder, float volume, float pan)
    : SoundPlayer(std::move(device), volume, pan) {
    setDecoder(std::move(decoder));
}

SoundPlayer::~SoundPlayer() {
    quit();
    thread_.wait(infinite);
}

void SoundPlayer::setDecoder(SoundDecoderPtr decoder) {
    assert(decoder && "a player's source is never empty");
    // The lambda holds its own reference, so the decoder stays alive while the command waits in
    // the queue.
    thread_.post([this, decoder = std::move(decoder)] { thread_.applyDecoder(decoder); });
}

void SoundPlayer::play() {
    thread_.post([this] { thread_.startPlayback(); });
}

void SoundPlayer::stop() {
    thread_.post([this] { thread_.stopBuffer(); });
}

void SoundPlayer::setVolume(float volume) {
    thread_.post([this, volume = toVolume(volume)] { thread_.applyVolume(volume); });
}

void SoundPlayer::setPan(float pan) {
    thread_.post([this, pan = toPan(pan)] { thread_.applyPan(pan); });
}

// The command writes into a local of this frame, which is sound only because the wait lasts until
// the command has run. The reply event is shared by all calls, so two threads must not ask at
// once. It is reset before posting, as a later reset could erase the answer.
SoundPlayer::State SoundPlayer::getState() {
    thread_.replyEvent().reset();
    std::atomic<State> result{noSource};
    thread_.post([this, &result] {
        result.store(thread_.settledState(), std::memory_order_release);
        thread_.replyEvent().set();
    });
    thread_.replyEvent().wait(infinite);
    return result.load(std::memory_order_acquire);
}

void SoundPlayer::quit() {
    thread_.post([this] { thread_.requestQuit(); });
}

SoundPlayer::PlayThread::PlayThread(SoundDevicePtr device, std::int32_t volume, std::int32_t pan)
    : device_(std::move(device)), volume_(volume), pan_(pan) {}

SoundPlayer::PlayThread::~PlayThread() {
    // The owner has quit the thread already; this covers one that was not, so run never goes on
    // over a destroyed player.
    post([this] { requestQuit(); });
    join();
    // The thread released this lock last, so taking it orders the thread's work before what
    // follows, also for race detectors that do not see the join.
    const std::lock_guard guard(commandMutex_);
    // The buffer's notifications set notifyEvent_, which is declared after buffer_ and so would be
    // destroyed before it. Releasing the buffer here ends them while the event still exists.
    releaseBuffer();
}

void SoundPlayer::PlayThread::post(std::function<void()> command) {
    std::lock_guard guard(commandMutex_);
    commands_.push_back(std::move(command));
    commandEvent_.set();
}

std::uint32_t SoundPlayer::PlayThread::run() {
    for (;;) {
        waitForAny({&commandEvent_, &notifyEvent_});
        if (!runCommands()) {
            return 0;
        }
        // Reset before the refill, so a notification arriving during it wakes the loop again.
        notifyEvent_.reset();
        // Every wake-up ends with a refill, whether a command or a notification came.
        refill();
    }
}

// Commands run with the mutex held, so a command must not call post: it would lock the same mutex
// again. Resetting the event under the lock keeps a concurrent post from having its wake-up
// erased.
bool SoundPlayer::PlayThread::runCommands() {
    std::lock_guard guard(commandMutex_);
    std::size_t ran = 0;
    while (!quitRequested_ && ran < commands_.size()) {
        const std::function<void()> command = std::move(commands_[ran++]);
        command();
    }
    // Commands queued behind a quit stay here without running.
    commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(ran));
    commandEvent_.reset();
    return !quitRequested_;
}

// The state stays noSource unless an open decoder ends up with a buffer. A buffer exists only once
// decoder_ is set, which is why code that checks hasBuffer uses the decoder without a test.
void SoundPlayer::PlayThread::applyDecoder(const SoundDecoderPtr& decoder) {
    decoder_ = decoder;
    state_ = noSource;
    if (!decoder_->isOpen()) {
        releaseBuffer();
        return;
    }
    WaveFormat format;
    decoder_->readFormat(format);
    bufferBytes_ = format.avgBytesPerSec;
    if (buffer_ && format == format_) {
        state_ = stopped;
        return;
    }
    releaseBuffer();
    if (createBuffer(format)) {
        format_ = format;
        state_ = stopped;
    }
}

bool SoundPlayer::PlayThread::createBuffer(const WaveFormat& format) {
    std::unique_ptr<platform::snd::SoundBuffer> made;
    if (!device_ || device_->createSoundBuffer({bufferBytes_, format}, made) != Result::ok) {
        return false;
    }
    buffer_ = detail::shareSoundObject(std::move(made));
    // Volume and pan may have been set before there was a buffer, so the remembered values are
    // applied to each new one.
    buffer_->setVolume(volume_);
    buffer_->setPan(pan_);
    const auto notify = [this] { notifyEvent_.set(); };
    // With 88200 bytes the positions are 64 and 44164. Each lies just past a boundary, so the
    // cursor is already in the new half when refill compares it.
    const NotifyPosition positions[] = {{notifyOffset, notify}, {bufferBytes_ / 2 + notifyOffset, notify}};
    buffer_->setNotificationPositions(positions);
    return true;
}

void SoundPlayer::PlayThread::releaseBuffer() {
    if (buffer_) {
        // No notification comes once the buffer has stopped.
        buffer_->stop();
        buffer_.reset();
    }
}

// From stopped, the whole buffer is filled before it starts. If the lock fails, the state stays
// stopped. A short source may end within this first fill, so its end is recorded here too.
void SoundPlayer::PlayThread::startPlayback() {
    if (!hasBuffer() || state_ == noSource) {
        return;
    }
    if (state_ == stopped) {
        std::uint32_t decoded = 0;
        if (!fill(0, bufferBytes_, LockMode::entireBuffer, true, decoded)) {
            return;
        }
        if (decoder_->isEnd()) {
            endPosition_ = decoded;
            endCursor_ = 0;
        }
        nextHalf_ = 1;
    }
    buffer_->play(PlayMode::looping);
    state_ = playing;
}

// With 88200 bytes and nextHalf_ 1, a cursor at 44164 makes bytes 0 to 44099 due; the second half
// follows once the cursor wraps below 44100. Wake-ups in between change nothing.
void SoundPlayer::PlayThread::refill() {
    std::uint32_t cursor = 0;
    if (!hasBuffer() || state_ != playing || buffer_->getCurrentPosition(cursor) != Result::ok) {
        return;
    }
    const std::uint32_t half = bufferBytes_ / 2;
    const bool firstHalfDue = nextHalf_ == 1 && cursor >= half;
    const bool secondHalfDue = nextHalf_ == 0 && cursor < half;
    if (!firstHalfDue && !secondHalfDue) {
        return;
    }
    const std::uint32_t offset = firstHalfDue ? 0 : half;
    // The second half holds the odd byte of an odd-sized buffer.
    const std::uint32_t bytes = firstHalfDue ? half : bufferBytes_ - half;
    bool written = false;
    if (decoder_->isEnd()) {
        // The half holding the end has played once the cursor has left it. An end exactly at the
        // middle closes the first half: nothing of the source lies in the second.
        const bool endInFirstHalf = endPosition_ <= half;
        if (firstHalfDue == endInFirstHalf) {
            stopBuffer();
            return;
        }
        std::uint32_t decoded = 0;
        // The source's tail is still playing in the other half, so this one gets silence instead
        // of repeating old sound. An end at 60000 of 88200 silences the first half, then stops
        // when the second falls due.
        written = fill(offset, bytes, LockMode::range, false, decoded);
    } else {
        std::uint32_t decoded = 0;
        written = fill(offset, bytes, LockMode::range, true, decoded);
        if (written && decoder_->isEnd()) {
            endPosition_ = offset + decoded;
            endCursor_ = cursor;
        }
    }
    // After a failed lock the same half stays due and is tried again on the next wake-up.
    if (written) {
        nextHalf_ = firstHalfDue ? 0 : 1;
    }
}

bool SoundPlayer::PlayThread::fill(std::uint32_t offset, std::uint32_t bytes, LockMode mode, bool fromDecoder,
                                   std::uint32_t& decoded) {
    LockedRegions regions;
    if (buffer_->lock(offset, bytes, regions, mode) != Result::ok) {
        return false;
    }
    decoded = fillRegion(regions.first, regions.firstBytes, fromDecoder);
    // The locked range can come back in two pieces; decoded counts the source bytes over both.
    if (regions.second != nullptr) {
        decoded += fillRegion(regions.second, regions.secondBytes, fromDecoder);
    }
    buffer_->unlock(regions);
    return true;
}

std::uint32_t SoundPlayer::PlayThread::fillRegion(std::uint8_t* region, std::uint32_t bytes,
                                                  bool fromDecoder) {
    const std::uint32_t decoded = fromDecoder ? decoder_->read(region, bytes) : 0;
    // 8-bit samples are unsigned with their midpoint at 0x80; wider ones rest at 0.
    const std::uint8_t silence = format_.bitsPerSample == 8 ? 0x80 : 0;
    std::memset(region + decoded, silence, bytes - decoded);
    return decoded;
}

void SoundPlayer::PlayThread::stopBuffer() {
    if (!hasBuffer()) {
        return;
    }
    buffer_->stop();
    // Rewinding the decoder and the cursor together lets the next startPlayback fill from the
    // first sample at offset 0.
    decoder_->rewind();
    buffer_->setCurrentPosition(0);
    state_ = stopped;
}

void SoundPlayer::PlayThread::applyVolume(std::int32_t volume) {
    volume_ = volume;
    if (buffer_) {
        buffer_->setVolume(volume_);
    }
}

void SoundPlayer::PlayThread::applyPan(std::int32_t pan) {
    pan_ = pan;
    if (buffer_) {
        buffer_->setPan(pan_);
    }
}

SoundPlayer::State SoundPlayer::PlayThread::settledState() {
    if (state_ != playing || !decoder_->isEnd()) {
        return state_;
    }
    std::uint32_t cursor = 0;
    if (buffer_->getCurrentPosition(cursor) != Result::ok) {
        return state_;
    }
    // If the end lies ahead of the recorded cursor, say cursor 100 and end 60000, any position
    // outside that span has passed it. If the end was written behind the cursor, say cursor 44164
    // and end 20000, playback must wrap first: 80000 is still playing, 30000 has passed.
    const bool passed = endCursor_ < endPosition_ ? cursor < endCursor_ || cursor > endPosition_
                                                  : endPosition_ < cursor && cursor < endCursor_;
    if (passed) {
        stopBuffer();
    }
    return state_;
}

} // namespace vx::game
