// The sound manager's rules against players that only record what they are told, then the real
// manager on the stepped backend and on SDL's disk driver.
#include "SoundTestSupport.h"

#include "engine/game/Application.h"
#include "engine/game/BasicSoundManager.h"
#include "engine/game/SoundManager.h"
#include "engine/game/WaveDecoder.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ThrowingErrorHandler.h"

#include <gtest/gtest.h>

#include <boost/noncopyable.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace sound_test;
using vx::game::SoundDecoderPtr;
using vx::game::SoundPlayer;

// One recorded command and its argument. Commands without an argument leave value at 0, so a bare
// {"play"} in an expected list matches what the player records.
struct Call {
    std::string what;
    float value = 0.0f;

    // Member-wise equality compares the floats exactly. An expected value therefore has to repeat
    // the manager's float arithmetic, with the same constants and order of operations.
    friend bool operator==(const Call&, const Call&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Call& call) {
        return out << call.what << "(" << call.value << ")";
    }
};

using Calls = std::vector<Call>;

// A player that records its commands; play and stop move its state, tests set it to script the end.
class FakePlayer : boost::noncopyable {
public:
    // The id is the number of players made so far, read before this one is added. After made() has
    // been cleared, the next player gets id 0, and its id is also its index in made().
    explicit FakePlayer(const vx::game::SoundDevicePtr&, float volume = 1.0f, float pan = 0.0f)
        : id(static_cast<int>(made().size())), volume(volume), pan(pan) {
        made().push_back(this);
    }
    // A decoder passed here is stored without a "decoder" entry in calls, so a freshly built
    // effect player shows only {"play"}, while a reused one also shows its setters.
    FakePlayer(const vx::game::SoundDevicePtr& device, SoundDecoderPtr decoder, float volume, float pan)
        : FakePlayer(device, volume, pan) {
        this->decoder = std::move(decoder);
    }
    // Only the id is kept, because the object is going away. Its pointer stays in made(), so tests
    // that replace the manager clear that list before indexing it again.
    ~FakePlayer() { destroyed().push_back(id); }

    void setDecoder(SoundDecoderPtr d) {
        decoder = std::move(d);
        calls.push_back({"decoder"});
    }
    void play() {
        state = SoundPlayer::playing;
        calls.push_back({"play"});
    }
    void stop() {
        state = SoundPlayer::stopped;
        calls.push_back({"stop"});
    }
    // The volume and pan fields are const and keep what the constructor received. Later changes
    // show up only in calls, so a test can tell the two ways of setting them apart.
    void setVolume(float v) { calls.push_back({"volume", v}); }
    void setPan(float p) { calls.push_back({"pan", p}); }
    // Queries are recorded too, which lets a test that compares calls rather than commands() prove
    // that the manager asked for the state and did nothing else.
    SoundPlayer::State getState() {
        calls.push_back({"state"});
        return state;
    }

    // The commands other than state queries.
    Calls commands() const {
        Calls result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                     [](const Call& call) { return call.what != "state"; });
        return result;
    }

    // Players in the order they were made (the music player first) and ids in the order destroyed.
    static std::vector<FakePlayer*>& made() {
        static std::vector<FakePlayer*> players;
        return players;
    }
    static std::vector<int>& destroyed() {
        static std::vector<int> ids;
        return ids;
    }

    const int id;
    const float volume;
    const float pan;
    SoundDecoderPtr decoder;
    SoundPlayer::State state = SoundPlayer::noSource;
    Calls calls;
};

using FakeManager = vx::game::BasicSoundManager<FakePlayer>;

// The fake players never read from their decoder, so only its identity matters. It holds no audio:
// read gives 0 bytes and isEnd is already true.
class NullDecoder final : public vx::game::SoundDecoder {
public:
    bool isOpen() const override { return true; }
    std::uint32_t read(void*, std::uint32_t) override { return 0; }
    void readFormat(vx::game::WaveFormat& format) override { format = {}; }
    void rewind() override {}
    bool isEnd() const override { return true; }
};

// Each call makes a separate object, so comparing pointers shows which decoder a player was given.
SoundDecoderPtr aDecoder() {
    return vx::makeShared<NullDecoder, 1>();
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Clears the fakes' records before the manager makes its music player.
    struct FreshRecords {
        FreshRecords() {
            FakePlayer::made().clear();
            FakePlayer::destroyed().clear();
        }
    };

    // The music player belongs to the current manager, so a reference obtained here is no longer
    // valid once the manager is reset.
    FakePlayer& bgm() { return manager->bgmPlayer(); }
    std::size_t playersMade() const { return FakePlayer::made().size(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            manager->onFrame();
        }
    }
    // The music player playing a track, its records cleared.
    void playMusic() {
        manager->playBGM(aDecoder());
        bgm().calls.clear();
    }

    // Must stay declared before manager: members are initialised in declaration order, and
    // clearing the lists afterwards would drop the music player from made() and shift every index
    // the tests use.
    FreshRecords records;
    // Optional, so that a test can destroy the manager early or build a new one in place. The
    // device pointer is empty because the fake players ignore it.
    std::optional<FakeManager> manager{std::in_place, vx::game::SoundDevicePtr()};
};

// Three frames into the fade 57 remain, so the last volume sent was 57/60 of 0.8, or 0.76. The new
// track must not inherit that: the old one is stopped and 0.8 restored before the decoder is set.
TEST_F(SoundManagerTest, PlayBGMRestartsTheTrackAndCancelsAFade) {
    manager->setBgmVolume(0.8f);
    playMusic();
    manager->fadeOutBGM();
    frames(3);
    bgm().calls.clear();
    const SoundDecoderPtr track = aDecoder();
    manager->playBGM(track);
    EXPECT_EQ(bgm().commands(), (Calls{{"stop"}, {"volume", 0.8f}, {"decoder"}, {"play"}}));
    EXPECT_EQ(bgm().decoder, track);
    EXPECT_EQ(manager->fadeFrames, 0);
}

// A null decoder leaves a playing track alone, with one state query as the only trace. During a
// fade the track is stopped and its volume restored, and the three further frames show that no
// fade step follows.
TEST_F(SoundManagerTest, PlayBGMWithoutATrackOnlyCutsARunningFade) {
    playMusic();
    manager->playBGM(SoundDecoderPtr());
    EXPECT_EQ(bgm().calls, (Calls{{"state"}}));

    manager->fadeOutBGM();
    frames(5);
    bgm().calls.clear();
    manager->playBGM(SoundDecoderPtr());
    EXPECT_EQ(bgm().commands(), (Calls{{"stop"}, {"volume", 1.0f}}));
    EXPECT_EQ(manager->fadeFrames, 0);
    frames(3);
    EXPECT_TRUE(bgm().commands().size() == 2);
}

TEST_F(SoundManagerTest, FadeOutStepsDownOverSixtyFramesThenStops) {
    manager->setBgmVolume(0.9f);
    playMusic();
    manager->fadeOutBGM();
    EXPECT_EQ(manager->fadeFrames, 60);
    frames(60);
    Calls expected;
    // Each frame counts down first and then sends left * volume / 60: 59 gives 0.885 and 1 gives
    // 0.015. The sixtieth frame sends no zero volume; it stops the player and restores 0.9 for the
    // next track.
    for (int left = 59; left >= 1; --left) {
        expected.push_back({"volume", static_cast<float>(left) * 0.9f * 0.016666668f});
    }
    expected.push_back({"stop"});
    expected.push_back({"volume", 0.9f});
    EXPECT_EQ(bgm().commands(), expected);
    frames(60);
    EXPECT_EQ(bgm().commands().size(), expected.size());
}

// Without playing music the request is dropped, leaving no countdown that could stop a track
// started later.
TEST_F(SoundManagerTest, FadeOutNeedsPlayingMusic) {
    for (SoundPlayer::State state : {SoundPlayer::noSource, SoundPlayer::stopped}) {
        bgm().state = state;
        manager->fadeOutBGM();
        EXPECT_EQ(manager->fadeFrames, 0);
    }
}

// Ten frames leave 50. The new volume is only stored, with no call to the player, until the next
// frame sends 49 * 0.5 / 60, about 0.408. The end of the fade restores 0.5, and outside a fade a
// change is sent at once.
TEST_F(SoundManagerTest, MusicVolumeSetDuringAFadeScalesTheRestOfIt) {
    playMusic();
    manager->fadeOutBGM();
    frames(10);
    bgm().calls.clear();
    manager->setBgmVolume(0.5f);
    EXPECT_TRUE(bgm().calls.empty());
    frames(1);
    EXPECT_EQ(bgm().commands(), (Calls{{"volume", 49.0f * 0.5f * 0.016666668f}}));
    frames(49);
    EXPECT_EQ(bgm().commands().back(), (Call{"volume", 0.5f}));
    bgm().calls.clear();
    manager->setBgmVolume(0.25f);
    EXPECT_EQ(bgm().commands(), (Calls{{"volume", 0.25f}}));
}

// The effect volume and the caller's volume multiply to 0.35 and reach the player through its
// constructor. Index 0 of made() is the music player, so the first effect is index 1.
TEST_F(SoundManagerTest, PlaySEStartsANewPlayerAtTheEffectVolume) {
    manager->seVolume = 0.5f;
    const SoundDecoderPtr effect = aDecoder();
    const auto player = manager->playSE(effect, 0.7f, -0.25f);
    ASSERT_EQ(playersMade(), 2u);
    EXPECT_EQ(player.get(), FakePlayer::made()[1]);
    EXPECT_EQ(player->decoder, effect);
    EXPECT_EQ(player->volume, 0.5f * 0.7f);
    EXPECT_EQ(player->pan, -0.25f);
    EXPECT_EQ(player->commands(), (Calls{{"play"}}));
}

// An effect player goes back to the pool in the sweep every 60 frames, once it has finished (or
// never had a playable source) and nobody but the manager holds it.
TEST_F(SoundManagerTest, FinishedEffectPlayersAreReusedAfterTheNextSweep) {
    // Sweeps fall on frames 60, 120 and 180 of a new manager. A player finishing after frame 60
    // was still playing at that sweep and waits for frame 120. In the last row the second wait is
    // negative and runs no frames, so the probe comes at frame 200, after three sweeps that found
    // the player playing.
    const struct Case {
        const char* name;
        int finishAfter;
        SoundPlayer::State finished;
        int probeAfter;
        bool reused;
    } cases[] = {
        {"finished 10 frames before the sweep, probed after it", 50, SoundPlayer::stopped, 60, true},
        {"finished 10 frames before the sweep, probed before it", 50, SoundPlayer::stopped, 59, false},
        {"finished right after a sweep, probed before the next", 60, SoundPlayer::stopped, 119, false},
        {"finished right after a sweep, probed after the next", 60, SoundPlayer::stopped, 120, true},
        {"source failed", 0, SoundPlayer::noSource, 60, true},
        {"still playing", 200, SoundPlayer::stopped, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old manager goes before the list is cleared and the new one is built, so each row
        // starts with a new frame count and the music player at index 0.
        manager.reset();
        FakePlayer::made().clear();
        manager.emplace(vx::game::SoundDevicePtr());
        // The returned pointer is dropped at the end of the statement, leaving the manager as the
        // only holder, which reuse requires. The raw pointer stays usable because the manager
        // keeps the player alive.
        FakePlayer* first = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
        frames(c.finishAfter);
        first->state = c.finished;
        frames(c.probeAfter - c.finishAfter);
        first->calls.clear();
        const SoundDecoderPtr next = aDecoder();
        FakePlayer* probe = manager->playSE(next, 0.6f, 0.5f).get();
        EXPECT_EQ(probe == first, c.reused);
        if (c.reused) {
            EXPECT_EQ(playersMade(), 2u);
            // A reused player still has the settings of its last effect, so volume and pan are
            // sent again before the decoder and play.
            EXPECT_EQ(first->commands(), (Calls{{"volume", 0.6f}, {"pan", 0.5f}, {"decoder"}, {"play"}}));
            EXPECT_EQ(first->decoder, next);
        }
    }
}

TEST_F(SoundManagerTest, AnEffectPlayerHeldByItsCallerIsNotReused) {
    auto kept = manager->playSE(aDecoder(), 1.0f, 0.0f);
    kept->state = SoundPlayer::stopped;
    frames(60);
    EXPECT_NE(manager->playSE(aDecoder(), 1.0f, 0.0f), kept);
    // Taken before the reset, so the player can be recognised later without a reference that would
    // keep it out of the pool.
    FakePlayer* dropped = kept.get();
    kept.reset();
    FakePlayer::made()[2]->state = SoundPlayer::playing;
    frames(60);
    EXPECT_EQ(manager->playSE(aDecoder(), 1.0f, 0.0f).get(), dropped);
}

// Player c is marked finished before a, yet a is handed out first: the sweep follows the order in
// which players were created. With b still playing, the third request needs a new player, making
// five with the music player.
TEST_F(SoundManagerTest, FinishedPlayersJoinThePoolInListOrder) {
    FakePlayer* a = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
    FakePlayer* b = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
    FakePlayer* c = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
    c->state = SoundPlayer::stopped;
    a->state = SoundPlayer::stopped;
    frames(60);
    EXPECT_EQ(manager->playSE(aDecoder(), 1.0f, 0.0f).get(), a);
    EXPECT_EQ(manager->playSE(aDecoder(), 1.0f, 0.0f).get(), c);
    const FakePlayer* fresh = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
    EXPECT_NE(fresh, b);
    EXPECT_EQ(playersMade(), 5u);
}

// Using channel 10 grows the volume list to 11 entries but makes only one player; unprepared
// channels stay at 0. The voice gets 1.0 * 0.8 * 0.5 = 0.4 by command, not by constructor.
// Preparing channel 3 a second time keeps its player and its changed volume of 0.3.
TEST_F(SoundManagerTest, PlayVoicePreparesTheChannelsUpToItsOwn) {
    manager->voiceVolume = 0.8f;
    manager->playVoice(10, aDecoder(), 0, false, 0.5f, -0.25f);
    ASSERT_EQ(playersMade(), 2u);
    std::vector<float> volumes(11, 0.0f);
    volumes[10] = 1.0f;
    EXPECT_EQ(manager->voiceChannelVolumes, volumes);
    const FakePlayer& voice = *FakePlayer::made()[1];
    EXPECT_EQ(voice.volume, 1.0f);
    EXPECT_EQ(voice.pan, 0.0f);
    EXPECT_EQ(voice.commands(),
              (Calls{{"stop"}, {"volume", 1.0f * 0.8f * 0.5f}, {"pan", -0.25f}, {"decoder"}, {"play"}}));

    manager->prepareVoiceChannel(3);
    manager->voiceChannelVolumes[3] = 0.3f;
    manager->prepareVoiceChannel(3);
    EXPECT_EQ(playersMade(), 3u);
    EXPECT_EQ(manager->voiceChannelVolumes[3], 0.3f);
    manager->playVoice(3, aDecoder(), 0, false, 1.0f, 0.0f);
    EXPECT_EQ(FakePlayer::made()[2]->commands()[1], (Call{"volume", 0.3f * 0.8f}));
}

// The single player counted is the music player, so neither call made a voice player or grew the
// volume list.
TEST_F(SoundManagerTest, ANegativeVoiceChannelIsRefused) {
    manager->prepareVoiceChannel(-1);
    manager->playVoice(-3, aDecoder(), 5, true, 1.0f, 0.0f);
    EXPECT_EQ(playersMade(), 1u);
    EXPECT_TRUE(manager->voiceChannelVolumes.empty());
}

// The channel first holds a voice of priority 2, and each row offers it another. Priority counts
// only while the channel is playing, and replaceEqual helps at equal priority but not below it.
TEST_F(SoundManagerTest, AVoiceInterruptsTheChannelOnlyByPriority) {
    const struct Case {
        const char* name;
        SoundPlayer::State channel;
        int priority;
        bool replaceEqual;
        bool plays;
    } cases[] = {
        {"lower under a playing voice", SoundPlayer::playing, 1, false, false},
        {"lower once the voice finished", SoundPlayer::stopped, 1, false, true},
        {"lower on a channel without source", SoundPlayer::noSource, 1, false, true},
        {"equal without replaceEqual", SoundPlayer::playing, 2, false, false},
        {"equal with replaceEqual", SoundPlayer::playing, 2, true, true},
        {"higher", SoundPlayer::playing, 3, false, true},
        {"lower with replaceEqual", SoundPlayer::playing, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        FakePlayer::made().clear();
        manager.emplace(vx::game::SoundDevicePtr());
        manager->playVoice(0, aDecoder(), 2, false, 1.0f, 0.0f);
        FakePlayer& voice = *FakePlayer::made()[1];
        voice.state = c.channel;
        voice.calls.clear();
        manager->playVoice(0, aDecoder(), c.priority, c.replaceEqual, 1.0f, 0.0f);
        EXPECT_EQ(!voice.commands().empty(), c.plays);
        // A refused voice leaves the channel's priority: a voice of priority 2 still needs replaceEqual.
        voice.state = SoundPlayer::playing;
        voice.calls.clear();
        manager->playVoice(0, aDecoder(), 2, false, 1.0f, 0.0f);
        // This voice of priority 2 gets through only if the row's voice was accepted and lowered
        // the channel to 1. After an accepted 3, an accepted 2 or a refusal, the channel stands at
        // 2 or more and refuses it.
        EXPECT_EQ(!voice.commands().empty(), c.plays && c.priority < 2);
    }
}

// Ids follow creation: music 0, channel 1 is 1, channel 0 is 2, then the effects 3 and 4. Voices
// go in channel order, hence 2 before 1.
TEST_F(SoundManagerTest, DestructionReleasesVoicesThenIdleThenActiveThenMusic) {
    manager->prepareVoiceChannel(1);
    manager->prepareVoiceChannel(0);
    FakePlayer* idle = manager->playSE(aDecoder(), 1.0f, 0.0f).get();
    const int active = manager->playSE(aDecoder(), 1.0f, 0.0f)->id;
    idle->state = SoundPlayer::stopped;
    frames(60);
    // Copied now because idle points to a player that the reset destroys.
    const int idleId = idle->id;
    manager.reset();
    EXPECT_EQ(FakePlayer::destroyed(), (std::vector<int>{2, 1, idleId, active, 0}));
}

// Puts a device factory in place for one test.
class ScopedDeviceFactory {
public:
    explicit ScopedDeviceFactory(platform::snd::SoundDeviceFactory factory) {
        platform::snd::setSoundDeviceFactory(std::move(factory));
    }
    // Installs an empty factory instead of the previous one, so these objects must not be nested:
    // the end of the inner one would leave the outer without its factory.
    ~ScopedDeviceFactory() { platform::snd::setSoundDeviceFactory({}); }
    // A copy's destructor would remove the factory while the first object still relies on it.
    ScopedDeviceFactory(const ScopedDeviceFactory&) = delete;
    ScopedDeviceFactory& operator=(const ScopedDeviceFactory&) = delete;
};

TEST(SoundManagerDeviceTest, NoSoundDeviceIsFatal) {
    const auto fatalErrorOfAManager = [] {
        return vx::test::fatalErrorOf([] { vx::game::SoundManager manager; });
    };
    {
        // Lives in its own block so that the null-returning factory is gone before the SDL half of
        // the test runs.
        const ScopedDeviceFactory none([] { return nullptr; });
        EXPECT_EQ(fatalErrorOfAManager(), u"サウンドデバイスの取得に失敗しました。");
    }
    // The SDL output, when its driver cannot be had.
    const vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(fatalErrorOfAManager(), u"サウンドデバイスの取得に失敗しました。");
}

// The main loop's update pass steps the manager, from its construction to its destruction.
TEST(SoundManagerDeviceTest, TheUpdatePassStepsTheManager) {
    SteppedDevice rig;
    // The factory captures rig by reference, so rig must be declared first and outlive it.
    const ScopedDeviceFactory stepped([&] { return rig.mixer->createDevice(); });
    vx::game::FrameListenerList& updates = vx::game::Application::instance().updateListeners();
    const std::size_t before = updates.size();
    {
        vx::game::SoundManager manager;
        EXPECT_EQ(updates.size(), before + 1);
        // Set directly, so no music is needed. Starting at 2, one pass leaves 1 and does not reach
        // the end of the fade, where the player would be stopped.
        manager.fadeFrames = 2;
        updates.callAll();
        EXPECT_EQ(manager.fadeFrames, 1);
    }
    EXPECT_EQ(updates.size(), before);
}

TEST(SoundManagerDeviceTest, EffectsAndMusicPlayOnTheDevice) {
    SteppedDevice rig;
    const ScopedDeviceFactory stepped([&] { return rig.mixer->createDevice(); });
    SoundSources sources;
    const Samples samples = ramp(2000);
    vx::game::SoundManager manager;
    auto effect = manager.playSE(sources.wave(monoWav(samples, 8000)), 1.0f, 0.0f);
    settle(*effect);
    std::vector<int> heard = left16(rig.mixer->mix(samples.size()));
    EXPECT_EQ(heard, asInts(samples));
    settle(*effect);
    // The mix above ended exactly on the last sample. Ten more frames carry the cursor past the
    // end, which lets the state query report stopped.
    rig.mixer->mix(10);
    EXPECT_EQ(effect->getState(), SoundPlayer::stopped);
    // Gives up the test's reference; otherwise the sweep in the next 60 frames would leave the
    // player out of the pool.
    effect.reset();
    for (int i = 0; i < 60; ++i) {
        manager.onFrame();
    }
    // The pooled player plays the next effect on the buffer it has.
    effect = manager.playSE(sources.wave(monoWav(samples, 8000)), 1.0f, 0.0f);
    settle(*effect);
    EXPECT_EQ(left16(rig.mixer->mix(100)), asInts(Samples(samples.begin(), samples.begin() + 100)));
    // Still one buffer after two effects, which shows that the second ran on the pooled player and
    // that a source of the same format kept its buffer.
    EXPECT_EQ(rig.mixer->createdBuffers(), 1u);

    manager.playBGM(sources.ogg(oggFile(sine(5600, 40.0, 12000.0), 1, 8000), 0));
    // Nothing is mixed from here on, so the track cannot run out by itself and the final stopped
    // state comes from the fade.
    manager.fadeOutBGM();
    EXPECT_EQ(manager.fadeFrames, 60);
    for (int i = 0; i < 60; ++i) {
        manager.onFrame();
    }
    EXPECT_EQ(manager.bgmPlayer().getState(), SoundPlayer::stopped);
}

// SDL's disk driver writes the mixed output (48 kHz float stereo): an effect at volume 0.5 comes out
// at 10^(-1505 / 2000) of its amplitude.
TEST(SoundManagerDeviceTest, AnEffectAtHalfVolumeReachesTheOutputAtTheConvertedGain) {
    const vx::test::TempDir dir;
    const std::string file = dir.path() + "/out.raw";
    {
        // The variables must be set before the manager opens its device. The block also ends the
        // manager before the file is read below.
        const vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        const vx::test::ScopedEnv output("SDL_DISKAUDIOFILE", file);
        SoundSources sources;
        vx::game::SoundManager manager;
        auto effect = manager.playSE(sources.wave(monoWav(sine(22050, 50.0, 16384.0), 22050)), 0.5f, 0.0f);
        // The driver plays in real time; the cap only turns a hang into a failure.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (effect->getState() == SoundPlayer::playing && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(effect->getState(), SoundPlayer::stopped);
    }
    // One second of tone, measured inside a margin of 0.1 s at each end.
    const vx::test::StereoLevels levels = vx::test::toneLevels(vx::test::readDiskAudio(file), 4800);
    // One second at 48 kHz is 48000 frames; the tolerance is 5 percent.
    EXPECT_NEAR(static_cast<double>(levels.loudFrames), 48000.0, 2400.0);
    // The sine peaks at 16384 / 32768 = 0.5. Times the gain 0.17681 and divided by the square root
    // of 2 for the RMS level, that is about 0.0625.
    const double expected = 0.5 * 0.17681 / std::sqrt(2.0);
    EXPECT_NEAR(levels.left, expected, expected * 0.01);
    EXPECT_NEAR(levels.right, expected, expected * 0.01);
}

} // namespace
