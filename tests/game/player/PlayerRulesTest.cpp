#include "game/player/PlayerRules.h"
#include "game/player/PlayerVoices.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

// Runs a key through frames of (down, hitStop) and returns the counters.
std::vector<std::int32_t> holdTrace(std::initializer_list<std::pair<bool, bool>> frames) {
    std::vector<std::int32_t> out;
    std::int32_t counter = 0;
    for (const auto& [down, hitStop] : frames) {
        counter = nextHoldCounter(counter, down, hitStop);
        out.push_back(counter);
    }
    return out;
}

TEST(HoldCounter, PressDuringHitStopFiresOnTheFirstFrameAfterIt) {
    // Tapped and released inside the hit-stop: still a fresh press afterwards, then released.
    EXPECT_EQ(holdTrace({{true, true}, {false, true}, {false, false}, {false, false}}),
              (std::vector<std::int32_t>{-1, -1, 1, 0}));
    // Held through the hit-stop: the counter starts at 1 after it and then counts.
    EXPECT_EQ(holdTrace({{true, true}, {true, true}, {true, false}, {true, false}}),
              (std::vector<std::int32_t>{-1, -1, 1, 2}));
    // A key already held keeps its count during hit-stop and drops on release.
    EXPECT_EQ(holdTrace({{true, false}, {true, true}, {false, true}, {false, false}}),
              (std::vector<std::int32_t>{1, 1, 0, 0}));
}

// Frames between two Right presses -> whether the second one opens the dash window.
TEST(TapTimer, SecondPressWithinThirteenFramesDashes) {
    for (const auto& [gap, dashes] :
         std::vector<std::pair<int, bool>>{{1, true}, {13, true}, {14, false}, {30, false}}) {
        std::int32_t timer = 0;
        timer = nextTapTimer(timer, false, true, false, true); // first press
        for (int f = 1; f < gap; ++f) {
            timer = nextTapTimer(timer, false, false, false, false);
        }
        // On the second press the driver tests the timer before it is updated.
        EXPECT_EQ(tapWindowOpen(timer, false), dashes) << "gap " << gap;
    }
    // Both directions held reset the timer; it never runs away.
    EXPECT_EQ(nextTapTimer(7, true, true, false, false), 0);
    EXPECT_EQ(nextTapTimer(-tapTimerLimit, false, false, false, false), -tapTimerLimit);
}

TEST(ArtsSlot, DirectionThenFallbackThreeSlotsOn) {
    EXPECT_EQ(directionSlot(true, true, true), 0); // Down wins over Up
    EXPECT_EQ(directionSlot(true, true, false), 1);
    EXPECT_EQ(directionSlot(true, false, false), 2);
    EXPECT_EQ(directionSlot(false, false, true), 3);
    EXPECT_EQ(directionSlot(false, true, false), 4);
    EXPECT_EQ(directionSlot(false, false, false), 5);
    const std::array<bool, 6> startSet{false, false, true, true, true, true}; // a new game's slots
    EXPECT_EQ(chooseArtsSlot(0, startSet), 3);
    EXPECT_EQ(chooseArtsSlot(1, startSet), 4);
    EXPECT_EQ(chooseArtsSlot(2, startSet), 2);
    EXPECT_EQ(chooseArtsSlot(0, {false, false, false, false, true, true}), -1);
    EXPECT_EQ(chooseArtsSlot(3, {true, false, false, false, false, false}), -1); // no fallback below
}

TEST(Struggle, GainAndDecay) {
    EXPECT_EQ(struggleGain(31, 0), 1);
    EXPECT_EQ(struggleGain(100, 0), 30);  // capped
    EXPECT_EQ(struggleGain(200, 126), 1); // SP-empty frames take over past 120
    EXPECT_EQ(struggleGain(400, 400), 30);
    EXPECT_EQ(decayedStruggle(100, 0), 93);   // 1 + 180 / 30
    EXPECT_EQ(decayedStruggle(100, 900), 99); // the slow part has run out
    EXPECT_EQ(decayedStruggle(3, 0), 0);
}

TEST(Equipment, DamagePercentagesAndStats) {
    const std::array<std::int32_t, 8> none{};
    const std::array<std::int32_t, 8> holy{Item::holy, Item::holy};
    const std::array<std::int32_t, 8> both{Item::power, Item::heavy};
    EXPECT_EQ(dealtDamagePercent(holy, 6), 120); // counted once
    EXPECT_EQ(dealtDamagePercent(holy, 3), 115);
    EXPECT_EQ(dealtDamagePercent(holy, 1), 100);
    EXPECT_EQ(dealtDamagePercent(both, 1), 85);
    EXPECT_EQ(dealtDamagePercent({{Item::blade}}, 4), 105);
    EXPECT_EQ(takenDamagePercent({{Item::guard, Item::heavy}}), 85);
    EXPECT_EQ(scaledDamage(1, 80), 1);
    EXPECT_EQ(scaledDamage(0, 100), 1);
    EXPECT_EQ(scaledDamage(99, 85), 84);
    EXPECT_EQ(maxHpFor(none), 1000);
    EXPECT_EQ(maxHpFor({{0, 0, Item::hpUp}}), 1200);
    EXPECT_EQ(maxSpFor({{Item::spUp30, Item::spUp10}}), 140);
}

TEST(SpRegen, SixtiethsExhaustionAndKeptSpellCap) {
    // 80 per second at rest: 1 SP and a remainder of 20 in the first frame.
    EXPECT_EQ(regeneratedSp(0, 100, 0, 80, false, 0).sp, 1);
    EXPECT_EQ(regeneratedSp(0, 100, 0, 80, false, 0).remainder, 20);
    // Exhausted: a tenth, so SP 0 reaches 1 on the eighth frame.
    SpRegen r{0, 0};
    int frames = 0;
    while (r.sp == 0) {
        r = regeneratedSp(r.sp, 100, r.remainder, 80, true, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    // A kept fire spell holds back 30 of 100.
    EXPECT_EQ(regeneratedSp(70, 100, 59, 80, false, keptSpellHeldSp(1)).sp, 70);
    EXPECT_EQ(keptSpellHeldSp(8), 0);
    EXPECT_EQ(keptSpellHeldSp(99), 0);
}

TEST(Revive, ThresholdAndVoiceVolume) {
    EXPECT_EQ(reviveThreshold(0), 120);
    EXPECT_EQ(reviveThreshold(-40), 130);
    EXPECT_FLOAT_EQ(distanceVolume(400.0f), 0.8f);
    EXPECT_FLOAT_EQ(distanceVolume(1600.0f), 0.4f);
}

TEST(Voices, TablesAndGuards) {
    ASSERT_EQ(seraVoices().size(), 78u);
    ASSERT_EQ(sakiVoices().size(), 84u);
    for (const std::int32_t id : {-1, 1, 40, 43, 78}) {
        EXPECT_EQ(findVoice(seraVoices(), id), nullptr) << id;
    }
    EXPECT_EQ(findVoice(sakiVoices(), 84), nullptr);
    const VoiceLine* swap = findVoice(sakiVoices(), 23);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(std::u16string_view(swap->path), u"data/voice/saki2/saki154++++.ogg");
    EXPECT_EQ(swap->priority, 40);
    EXPECT_EQ(std::u16string_view(findVoice(seraVoices(), 77)->path), u"data/voice/sera/sera034.ogg");
    EXPECT_EQ(std::u16string_view(findVoice(sakiVoices(), 83)->path), u"data/voice/saki2/saki129+.ogg");
}

} // namespace
} // namespace tesk
