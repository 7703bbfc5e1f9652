// The buffer rules on the stepped backend: creation checks, cursor arithmetic, looping and
// one-shot ends, notifications, lock regions, stop and cursor jumps.
#include "SndTestSupport.h"

#include "platform/snd/test/StepMixer.h"
#include "tests/support/SoundSamples.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace snd_test;
using platform::snd::BufferDesc;
using platform::snd::LockedRegions;
using platform::snd::LockMode;
using platform::snd::NotifyPosition;
using platform::snd::PlayMode;
using platform::snd::SoundBuffer;
using platform::snd::StepMixer;
using platform::snd::WaveFormat;
using vx::test::left16;

// One frame is 2 bytes, so in the tests that use this format a byte position is twice the frame
// number.
const WaveFormat mono16 = pcmFormat(1, 22050, 16);
constexpr std::uint32_t rampFrames = 100;

// Sample i of the ramp the fixture writes.
std::int16_t ramp(std::uint32_t i) {
    // Over the ring's 100 frames this runs from 100 to 10000: each value fits in 16 bits, differs
    // from the others and is never 0, so a sample can't be mistaken for silence or for its
    // neighbour.
    return static_cast<std::int16_t>(100 * (i + 1));
}

// The samples expected from count frames of looping play starting at frame from. The modulo
// carries the run over the end of the ring, so count may exceed rampFrames.
std::vector<int> rampRun(std::uint32_t from, std::uint32_t count) {
    std::vector<int> values;
    for (std::uint32_t i = 0; i < count; ++i) {
        values.push_back(ramp((from + i) % rampFrames));
    }
    return values;
}

class StepBufferTest : public ::testing::Test {
protected:
    // A 16-bit mono ring of rampFrames frames holding the ramp.
    std::unique_ptr<SoundBuffer> rampBuffer() {
        auto buffer = makeBuffer(*device, rampFrames * 2, mono16);
        std::vector<std::int16_t> samples;
        for (std::uint32_t i = 0; i < rampFrames; ++i) {
            samples.push_back(ramp(i));
        }
        fill16(*buffer, samples);
        return buffer;
    }

    // Kept apart from the device because the tests step the mixer and ask it for buffer counts,
    // even after the device is gone.
    std::shared_ptr<StepMixer> mixer = StepMixer::create();
    std::unique_ptr<platform::snd::SoundDevice> device = mixer->createDevice();
};

TEST_F(StepBufferTest, CreationChecksFormatAndSize) {
    // Copies a valid format and changes one field, so that field alone decides the result.
    const auto with = [](auto change) {
        WaveFormat f = mono16;
        change(f);
        return f;
    };
    // The cases sit on both sides of the limits: rates 100 and 200000 pass, 99 and 200001 don't.
    // 1001 bytes is not a whole number of 2-byte frames, and 2 bytes is refused although it is one
    // whole frame, while 4 bytes is accepted. An extraSize on a PCM format is tolerated, but a
    // block size or byte rate that disagrees with the other fields is not.
    const struct {
        BufferDesc desc;
        Result expected;
    } cases[] = {
        {{44100, mono16}, Result::ok},
        {{4, pcmFormat(2, 44100, 16)}, Result::ok},
        {{4, pcmFormat(1, 100, 8)}, Result::ok},
        {{8, pcmFormat(2, 200000, 8)}, Result::ok},
        {{1000, with([](WaveFormat& f) { f.extraSize = 22; })}, Result::ok},
        {{1000, with([](WaveFormat& f) { f.formatTag = 0xFFFE; })}, Result::badFormat},
        {{1000, pcmFormat(1, 22050, 24)}, Result::badFormat},
        {{1200, pcmFormat(3, 22050, 16)}, Result::badFormat},
        {{1000, pcmFormat(1, 99, 16)}, Result::badFormat},
        {{1000, pcmFormat(1, 200001, 16)}, Result::badFormat},
        {{1000, with([](WaveFormat& f) { f.blockAlign = 4; })}, Result::badFormat},
        {{1000, with([](WaveFormat& f) { f.avgBytesPerSec = 22050; })}, Result::badFormat},
        {{1001, mono16}, Result::invalidParam},
        {{2, mono16}, Result::invalidParam},
        {{0, mono16}, Result::invalidParam},
        {{0x10000000, mono16}, Result::invalidParam},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device->createSoundBuffer(c.desc, buffer), c.expected) << "bytes " << c.desc.bufferBytes;
        // A refused creation must leave the pointer null.
        EXPECT_EQ(buffer != nullptr, c.expected == Result::ok);
    }
    // Five of the cases above succeed, and refused ones are not counted. Each buffer died at the
    // end of its loop pass, so none is still live.
    EXPECT_EQ(mixer->createdBuffers(), 5u);
    EXPECT_EQ(mixer->liveBuffers(), 0u);
    EXPECT_EQ(device->setCooperativeLevel(nullptr, platform::snd::CooperativeLevel::priority), Result::ok);
}

// 8-bit samples are unsigned, so silence is 0x80; a ring of zero bytes would play as a constant
// -1. The 16 mono frames mix to 32 floats, two per frame.
TEST_F(StepBufferTest, NewBufferHoldsSilenceOfItsFormat) {
    auto bytes8 = makeBuffer(*device, 16, pcmFormat(1, 8000, 8));
    LockedRegions regions;
    ASSERT_EQ(bytes8->lock(0, 0, regions, LockMode::entireBuffer), Result::ok);
    EXPECT_EQ(std::vector<std::uint8_t>(regions.first, regions.first + 16),
              std::vector<std::uint8_t>(16, 0x80));
    ASSERT_EQ(bytes8->unlock(regions), Result::ok);
    ASSERT_EQ(bytes8->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(mixer->mix(16), std::vector<float>(32, 0.0f));
}

// The ring is 200 bytes. 70 frames take the cursor to 140, 70 more to 280 - 200 = 80, and 250 more
// to 580, which is 180 after two wraps, so a single mix call can go round more than once.
TEST_F(StepBufferTest, LoopingCursorWrapsAndTheSamplesFollowTheRing) {
    auto buffer = rampBuffer();
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(left16(mixer->mix(70)), rampRun(0, 70));
    EXPECT_EQ(cursorOf(*buffer), 140u);
    EXPECT_EQ(left16(mixer->mix(70)), rampRun(70, 70));
    EXPECT_EQ(cursorOf(*buffer), 80u);
    EXPECT_EQ(left16(mixer->mix(250)), rampRun(40, 250));
    EXPECT_EQ(cursorOf(*buffer), 180u);
}

TEST_F(StepBufferTest, OneShotPlayStopsAtTheEndWithTheCursorAtZero) {
    auto buffer = rampBuffer();
    // Byte 120 is frame 60, which leaves 40 frames to play; the other 10 of the 50 asked for must
    // be silence.
    ASSERT_EQ(buffer->setCurrentPosition(120), Result::ok);
    ASSERT_EQ(buffer->play(PlayMode::once), Result::ok);
    std::vector<int> expected = rampRun(60, 40);
    expected.resize(50, 0);
    EXPECT_EQ(left16(mixer->mix(50)), expected);
    EXPECT_EQ(cursorOf(*buffer), 0u);
    EXPECT_EQ(left16(mixer->mix(10)), std::vector<int>(10, 0));
    EXPECT_EQ(cursorOf(*buffer), 0u);

    // The end of the first play left the cursor at 0, so playing again starts from the first
    // sample without a call to setCurrentPosition.
    ASSERT_EQ(buffer->play(PlayMode::once), Result::ok);
    EXPECT_EQ(left16(mixer->mix(10)), rampRun(0, 10));
}

// The second play neither rewinds nor restarts: the cursor stays at byte 120, and the switch to
// one-shot takes effect at the end of the current lap, after 40 more frames.
TEST_F(StepBufferTest, PlayOnAPlayingBufferOnlyChangesTheMode) {
    auto buffer = rampBuffer();
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    mixer->mix(60);
    ASSERT_EQ(buffer->play(PlayMode::once), Result::ok);
    EXPECT_EQ(cursorOf(*buffer), 120u);
    std::vector<int> expected = rampRun(60, 40);
    expected.resize(60, 0);
    EXPECT_EQ(left16(mixer->mix(60)), expected);
}

TEST_F(StepBufferTest, StopKeepsTheCursorAndSetPositionRoundsToAFrame) {
    auto buffer = rampBuffer();
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    mixer->mix(10);
    ASSERT_EQ(buffer->stop(), Result::ok);
    EXPECT_EQ(left16(mixer->mix(10)), std::vector<int>(10, 0));
    EXPECT_EQ(cursorOf(*buffer), 20u);

    // Positions round down to a whole frame, so 41 becomes 40. A position equal to the buffer size
    // is refused rather than wrapped, and leaves the cursor alone.
    EXPECT_EQ(buffer->setCurrentPosition(41), Result::ok);
    EXPECT_EQ(cursorOf(*buffer), 40u);
    EXPECT_EQ(buffer->setCurrentPosition(200), Result::invalidParam);
    EXPECT_EQ(cursorOf(*buffer), 40u);
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    // Play goes on from byte 40, which is frame 20.
    EXPECT_EQ(left16(mixer->mix(5)), rampRun(20, 5));

    auto stereo = makeBuffer(*device, 400, pcmFormat(2, 22050, 16));
    EXPECT_EQ(stereo->setCurrentPosition(399), Result::ok);
    // A stereo 16-bit frame is 4 bytes, so 399 rounds down to 396.
    EXPECT_EQ(cursorOf(*stereo), 396u);
}

// Offsets in a 1000-byte ring (500 frames): one at the start, one 64 bytes into each half.
class NotificationTest : public StepBufferTest {
protected:
    void SetUp() override {
        buffer = makeBuffer(*device, ringBytes, mono16);
        std::vector<NotifyPosition> positions;
        for (std::size_t i = 0; i < std::size(offsets); ++i) {
            // Each hook records the index of its offset, so fired shows both which positions were
            // reached and in what order. The hooks run during mix, so a test can look at fired as
            // soon as mix returns.
            positions.push_back({offsets[i], [this, i] { fired.push_back(static_cast<int>(i)); }});
        }
        ASSERT_EQ(buffer->setNotificationPositions(positions), Result::ok);
    }

    static constexpr std::uint32_t ringBytes = 1000;
    // These come to 0, 64 and 564.
    static constexpr std::uint32_t offsets[] = {0, 64, ringBytes / 2 + 64};
    std::unique_ptr<SoundBuffer> buffer;
    std::vector<int> fired;
};

// Steps one 2-byte frame at a time, so 1000 steps are two laps of the 500-frame ring. Offset 0
// fires when the cursor wraps back to it, not when play starts there, so it comes last in each
// lap.
TEST_F(NotificationTest, EachFiresExactlyWhenTheCursorReachesItsOffset) {
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    std::vector<std::pair<int, std::uint32_t>> seen;
    for (int frame = 0; frame < 1000; ++frame) {
        const std::size_t before = fired.size();
        mixer->mix(1);
        if (fired.size() != before) {
            seen.emplace_back(fired.back(), cursorOf(*buffer));
        }
    }
    const std::vector<std::pair<int, std::uint32_t>> expected = {{1, 64}, {2, 564}, {0, 0},
                                                                 {1, 64}, {2, 564}, {0, 0}};
    EXPECT_EQ(seen, expected);
}

// A position fires when the cursor moves onto or past it, but not when a step merely starts on it.
// From 564, 250 frames go 500 bytes to 64 and fire 0 and then 1; a step of 0 frames on 64 fires
// nothing; 1000 frames from 64 make two laps, each firing 2, 0, 1.
TEST_F(NotificationTest, LargeStepsFireEveryPositionPassed) {
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    const struct {
        std::size_t frames;
        std::uint32_t cursor;
        std::vector<int> fired;
    } steps[] = {
        {31, 62, {}},
        {1, 64, {1}},
        {249, 562, {}},
        {1, 564, {2}},
        {250, 64, {0, 1}},
        {0, 64, {}},
        {1000, 64, {2, 0, 1, 2, 0, 1}},
    };
    for (const auto& step : steps) {
        fired.clear();
        mixer->mix(step.frames);
        EXPECT_EQ(cursorOf(*buffer), step.cursor) << step.frames;
        EXPECT_EQ(fired, step.fired) << step.frames;
    }
}

TEST_F(NotificationTest, NothingFiresWhileStoppedOrOnAJump) {
    mixer->mix(600);
    EXPECT_TRUE(fired.empty());
    // The jump from 0 to 900 skips over 64 and 564, and neither may fire. The 200 bytes mixed next
    // wrap to 100 and pass 0 and 64, which gives {0, 1}.
    ASSERT_EQ(buffer->setCurrentPosition(900), Result::ok);
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    mixer->mix(100);
    ASSERT_EQ(buffer->stop(), Result::ok);
    mixer->mix(500);
    EXPECT_EQ(fired, std::vector<int>({0, 1}));
    EXPECT_EQ(cursorOf(*buffer), 100u);
}

// The end of the ring counts as offset 0, so a one-shot play fires it on finishing. Play stops
// there, so 64 is not reached although more frames were asked for.
TEST_F(NotificationTest, OneShotEndReachesOffsetZero) {
    ASSERT_EQ(buffer->setCurrentPosition(600), Result::ok);
    ASSERT_EQ(buffer->play(PlayMode::once), Result::ok);
    mixer->mix(1000);
    EXPECT_EQ(fired, std::vector<int>({0}));
}

// An offset equal to the ring size is already outside, since the last valid byte is ringBytes - 1.
// A position with no function to call is refused as well.
TEST_F(NotificationTest, PositionsOutsideTheBufferOrWithoutATargetAreRefused) {
    const NotifyPosition outside[] = {{ringBytes, [] {}}};
    EXPECT_EQ(buffer->setNotificationPositions(outside), Result::invalidParam);
    const NotifyPosition empty[] = {{10, {}}};
    EXPECT_EQ(buffer->setNotificationPositions(empty), Result::invalidParam);
    // The positions set before still hold.
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    mixer->mix(32);
    EXPECT_EQ(fired, std::vector<int>({1}));
    // An empty list is valid and removes the positions, so the full lap that follows fires
    // nothing.
    ASSERT_EQ(buffer->setNotificationPositions({}), Result::ok);
    mixer->mix(500);
    EXPECT_EQ(fired, std::vector<int>({1}));
}

// 400 bytes from 800 give 200 up to the end and 200 from the start. The offset is not rounded to a
// frame, so 999 leaves a first part of one byte. With entireBuffer the offset and size are
// ignored, which is why 700 and 3 still give the whole ring.
TEST_F(StepBufferTest, LockSplitsARangeAtTheWrap) {
    auto buffer = makeBuffer(*device, 1000, mono16);
    const struct {
        std::uint32_t offset, bytes;
        LockMode mode;
        std::uint32_t firstOffset, firstBytes, secondBytes;
    } cases[] = {
        {800, 400, LockMode::range, 800, 200, 200},   {0, 1000, LockMode::range, 0, 1000, 0},
        {500, 500, LockMode::range, 500, 500, 0},     {999, 1000, LockMode::range, 999, 1, 999},
        {700, 3, LockMode::entireBuffer, 0, 1000, 0},
    };
    LockedRegions whole;
    ASSERT_EQ(buffer->lock(0, 0, whole, LockMode::entireBuffer), Result::ok);
    // Later locks are compared with this address, so the locked memory has to stay in the same
    // place from one lock to the next.
    std::uint8_t* base = whole.first;
    ASSERT_EQ(buffer->unlock(whole), Result::ok);
    for (const auto& c : cases) {
        LockedRegions r;
        ASSERT_EQ(buffer->lock(c.offset, c.bytes, r, c.mode), Result::ok) << c.offset;
        EXPECT_EQ(r.first, base + c.firstOffset);
        EXPECT_EQ(r.firstBytes, c.firstBytes);
        // Without a wrap the second region is null with size 0; with one it begins at the start of
        // the ring.
        EXPECT_EQ(r.second, c.secondBytes != 0 ? base : nullptr);
        EXPECT_EQ(r.secondBytes, c.secondBytes);
        ASSERT_EQ(buffer->unlock(r), Result::ok);
    }
}

TEST_F(StepBufferTest, LockRefusesBadRangesAndASecondLock) {
    auto buffer = makeBuffer(*device, 1000, mono16);
    LockedRegions r;
    EXPECT_EQ(buffer->lock(1000, 10, r, LockMode::range), Result::invalidParam);
    // A size of 0 is an error for a range, although entireBuffer accepts it because it ignores the
    // size.
    EXPECT_EQ(buffer->lock(0, 0, r, LockMode::range), Result::invalidParam);
    EXPECT_EQ(buffer->lock(0, 1001, r, LockMode::range), Result::invalidParam);
    EXPECT_EQ(r.first, nullptr);
    // The refused locks took no lock, so there is nothing to unlock.
    EXPECT_EQ(buffer->unlock(r), Result::invalidCall);

    ASSERT_EQ(buffer->lock(100, 10, r, LockMode::range), Result::ok);
    LockedRegions again;
    // One lock at a time is allowed, even when the two ranges don't overlap.
    EXPECT_EQ(buffer->lock(500, 10, again, LockMode::range), Result::invalidCall);
    LockedRegions moved = r;
    moved.first += 2;
    // Regions that start elsewhere or are longer than what was locked are refused. The lock stays
    // held after each refusal, which is why the unlock with the original regions still succeeds at
    // the end.
    EXPECT_EQ(buffer->unlock(moved), Result::invalidParam);
    LockedRegions longer = r;
    longer.firstBytes += 1;
    EXPECT_EQ(buffer->unlock(longer), Result::invalidParam);
    EXPECT_EQ(buffer->unlock(r), Result::ok);
}

TEST_F(StepBufferTest, WritesThroughAWrappedLockReachTheRingOnUnlock) {
    auto buffer = rampBuffer();
    LockedRegions r;
    // The last 20 bytes of the ring, frames 90 to 99, and then the first 20, frames 0 to 9.
    ASSERT_EQ(buffer->lock(180, 40, r, LockMode::range), Result::ok);
    // The locked memory shows the ring's present contents, so a caller may change only part of it.
    const std::vector<std::uint8_t> shown(r.first, r.first + r.firstBytes);
    EXPECT_EQ(shown, writers::WavWriter::pcm16(
                         std::vector<std::int16_t>{ramp(90), ramp(91), ramp(92), ramp(93), ramp(94), ramp(95),
                                                   ramp(96), ramp(97), ramp(98), ramp(99)}));
    // 20 samples are 40 bytes, half for each region.
    const std::vector<std::uint8_t> written = writers::WavWriter::pcm16(std::vector<std::int16_t>(20, -7));
    std::copy(written.begin(), written.begin() + 20, r.first);
    std::copy(written.begin() + 20, written.end(), r.second);
    // Until the unlock the mixer still plays what the ring held.
    ASSERT_EQ(buffer->setCurrentPosition(180), Result::ok);
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(left16(mixer->mix(20)), rampRun(90, 20));
    ASSERT_EQ(buffer->unlock(r), Result::ok);
    // The 20 frames just played moved the cursor on to byte 20, so it is put back to hear the new
    // samples.
    ASSERT_EQ(buffer->setCurrentPosition(180), Result::ok);
    std::vector<int> expected(20, -7);
    // The written samples end with frame 9, and from frame 10 on the ramp is unchanged.
    const std::vector<int> after = rampRun(10, 5);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(left16(mixer->mix(25)), expected);
}

// All 8 locked bytes are zeroed but only 4 are handed back, so just the first two samples change.
// The other two must still play as 300 and 400.
TEST_F(StepBufferTest, UnlockWithFewerBytesKeepsTheRest) {
    auto buffer = rampBuffer();
    LockedRegions r;
    ASSERT_EQ(buffer->lock(0, 8, r, LockMode::range), Result::ok);
    std::fill(r.first, r.first + 8, 0);
    r.firstBytes = 4;
    ASSERT_EQ(buffer->unlock(r), Result::ok);
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(left16(mixer->mix(4)), std::vector<int>({0, 0, ramp(2), ramp(3)}));
}

// Both buffers hold the same ramp, so if the destroyed one were still mixed the samples would come
// out doubled. The created count is a running total and doesn't drop.
TEST_F(StepBufferTest, ADestroyedBufferLeavesTheMix) {
    auto first = rampBuffer();
    auto second = rampBuffer();
    ASSERT_EQ(first->play(PlayMode::looping), Result::ok);
    ASSERT_EQ(second->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(mixer->liveBuffers(), 2u);
    second.reset();
    EXPECT_EQ(mixer->liveBuffers(), 1u);
    EXPECT_EQ(mixer->createdBuffers(), 2u);
    EXPECT_EQ(left16(mixer->mix(3)), rampRun(0, 3));
}

// The buffer has to keep working without its device, so callers may release the two in either
// order.
TEST_F(StepBufferTest, BuffersOutliveTheirDevice) {
    auto buffer = rampBuffer();
    device.reset();
    ASSERT_EQ(buffer->play(PlayMode::looping), Result::ok);
    EXPECT_EQ(left16(mixer->mix(3)), rampRun(0, 3));
}

} // namespace
