#pragma once
// Plays one sound decoder through one sound buffer that a thread of its own keeps filled: one
// second of sound per buffer, refilled half a buffer at a time when the play cursor crosses into
// the other half. Every SoundPlayer operation is called on the main thread and posts a command; the
// player's thread runs the commands in the order they were posted, and only it touches the buffer
// and the decoder.
#include "engine/core/Event.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/Thread.h"
#include "engine/game/SoundDecoder.h"
#include "platform/snd/SoundDevice.h"

#include <boost/noncopyable.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vx::game {

// Shared by the manager and every player's thread, so the counts are atomic.
using SoundDevicePtr = SharedPtr<platform::snd::SoundDevice, 1>;

namespace detail {

// Hands a sound object made by the platform layer to atomic counted ownership.
template <class T>
SharedPtr<T, 1> shareSoundObject(std::unique_ptr<T> object) {
    if (!object) {
        return {};
    }
    return SharedPtr<T, 1>(object.release(), std::default_delete<T>());
}

} // namespace detail

class SoundPlayer : boost::noncopyable {
public:
    enum State : std::int32_t {
        // No decoder yet, a decoder that is not open, or no buffer could be made.
        noSource = 0,
        playing = 1,
        // A source is ready, was stopped, or has finished.
        stopped = 3,
    };

    // Starts the player's thread; there is no source until setDecoder.
    explicit SoundPlayer(SoundDevicePtr device, float volume = 1.0f, float pan = 0.0f);
    SoundPlayer(SoundDevicePtr device, SoundDecoderPtr decoder, float volume, float pan);
    // Quits and joins the thread.
    ~SoundPlayer();

    // Takes a new source: the buffer is kept when the format is the same, else made anew.
    void setDecoder(SoundDecoderPtr decoder);
    void play();
    // Stops and rewinds the source.
    void stop();
    void setVolume(float volume);
    void setPan(float pan);
    // Waits until the thread has run every command posted before; a source whose last sample has
    // played is settled as stopped on the way.
    State getState();
    // The thread ends after the commands it is running; later commands never run.
    void quit();

    // A linear volume (0..1) in hundredths of a decibel, volumeMin..volumeMax.
    static std::int32_t toVolume(float volume);
    // -1 (left)..1 (right) as panLeft..panRight.
    static std::int32_t toPan(float pan);

    class PlayThread final : public Thread {
    public:
        PlayThread(SoundDevicePtr device, std::int32_t volume, std::int32_t pan);
        // Quits and joins the thread, so run never outlives the object.
        ~PlayThread() override;

        // Queues a command and wakes the thread.
        void post(std::function<void()> command);

        // The commands, run on the player's thread.
        void applyDecoder(const SoundDecoderPtr& decoder);
        void startPlayback();
        void stopBuffer();
        void applyVolume(std::int32_t volume);
        void applyPan(std::int32_t pan);
        void requestQuit() { quitRequested_ = true; }
        State settledState();

        Event& replyEvent() { return replyEvent_; }

    protected:
        std::uint32_t run() override;

    private:
        bool runCommands();
        void refill();
        bool hasBuffer() const { return device_ && buffer_; }
        bool createBuffer(const WaveFormat& format);
        void releaseBuffer();
        // Locks bytes from offset (all of them with entireBuffer) and writes the decoder's bytes
        // or only silence, silence after what the decoder gave; false when the lock fails.
        bool fill(std::uint32_t offset, std::uint32_t bytes, platform::snd::LockMode mode, bool fromDecoder,
                  std::uint32_t& decoded);
        std::uint32_t fillRegion(std::uint8_t* region, std::uint32_t bytes, bool fromDecoder);

        SoundDevicePtr device_;
        SharedPtr<platform::snd::SoundBuffer, 1> buffer_;
        WaveFormat format_{};
        // One second of the source: its average bytes per second.
        std::uint32_t bufferBytes_ = 0;
        SoundDecoderPtr decoder_;
        State state_ = noSource;
        std::int32_t volume_;
        std::int32_t pan_;
        // 1: the first half is written next, once the cursor is in the second; 0: the other way.
        std::uint8_t nextHalf_ = 1;
        // Where the source's data ended in the buffer, and the play cursor when that end was written.
        std::uint32_t endPosition_ = 0;
        std::uint32_t endCursor_ = 0;
        Event notifyEvent_;
        Event replyEvent_;
        bool quitRequested_ = false;
        std::mutex commandMutex_;
        // Run in order and cleared as a whole, so the queue keeps its room from frame to frame.
        std::vector<std::function<void()>> commands_;
        Event commandEvent_;
    };

private:
    PlayThread thread_;
};

using SoundPlayerPtr = SharedPtr<SoundPlayer>;

} // namespace vx::game
