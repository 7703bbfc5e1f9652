#include "game/scene/SceneRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tesk {
namespace {

// Which of the next updates a stop list freezes.
std::vector<bool> frozenUpdates(std::vector<StopEntry> entries, int updates) {
    std::vector<bool> frozen;
    for (int i = 0; i < updates; ++i) {
        frozen.push_back(walkStops(entries));
    }
    return frozen;
}

constexpr std::int32_t whole = std::numeric_limits<std::int32_t>::max();

TEST(StopListTest, FreezeOfNFramesSkipsTheNextNMinusOneUpdates) {
    EXPECT_EQ(frozenUpdates({{whole, 1}}, 2), (std::vector<bool>{false, false}));
    EXPECT_EQ(frozenUpdates({{whole, 4}}, 5), (std::vector<bool>{true, true, true, false, false}));
    // Every entry counts down even after one froze the update.
    EXPECT_EQ(frozenUpdates({{whole, 2}, {whole, 3}}, 4), (std::vector<bool>{true, true, false, false}));
}

TEST(StopListTest, TimeStopLastsFourteenUpdatesAndLeavesTheList) {
    std::vector<StopEntry> entries{{15, 15}};
    std::vector<bool> stopped;
    for (int i = 0; i < 15; ++i) {
        stopped.push_back(walkStops(entries));
    }
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), true), 14);
    EXPECT_FALSE(stopped.back());
    EXPECT_TRUE(entries.empty());
}

TEST(ShakeTest, OnlyALongerShakeReplacesTheRunningOneAndStartsAtRest) {
    ScreenShake shake{6, 3.0f, 2.5f, 3.0f, -1.5f};
    offerShake(shake, 20.0f, 4);
    EXPECT_EQ(shake.frames, 6);
    EXPECT_EQ(shake.amplitudeX, 3.0f);
    EXPECT_EQ(shake.offsetX, 2.5f);
    offerShake(shake, 12.0f, 6);
    EXPECT_EQ(shake.frames, 6);
    offerShake(shake, 12.0f, 8);
    EXPECT_EQ(shake.frames, 8);
    EXPECT_EQ(shake.amplitudeX, 12.0f);
    EXPECT_EQ(shake.amplitudeY, 12.0f);
    EXPECT_EQ(shake.offsetX, 0.0f);
    EXPECT_EQ(shake.offsetY, 0.0f);
}

// Alpha by elapsed frame over the whole darkening, then the kind after it ended.
struct DarkeningCase {
    int duration;
    int strength;
    std::vector<std::pair<int, int>> alphaAt; // (elapsed, alpha)
};

class DarkeningTest : public testing::TestWithParam<DarkeningCase> {};

TEST_P(DarkeningTest, RisesHoldsAndFalls) {
    const DarkeningCase& row = GetParam();
    for (const auto& [elapsed, alpha] : row.alphaAt) {
        EXPECT_EQ(darkeningAlpha({row.duration, elapsed, 0, row.strength}), alpha) << "elapsed " << elapsed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DarkeningTest,
    testing::Values(DarkeningCase{65, 191, {{0, 0}, {1, 38}, {5, 191}, {33, 191}, {60, 191}, {64, 38}}},
                    DarkeningCase{4, 255, {{0, 0}, {1, 85}, {2, 170}, {3, 85}}},
                    DarkeningCase{0, 255, {{0, 0}}}));

TEST(DarkeningTest, EndsWithKindMinusOneOnTheUpdateThatReachesItsDuration) {
    Darkening darkening{65, 0, 0, 191};
    ScreenFlash flash;
    for (int i = 0; i < 64; ++i) {
        advanceTimers(darkening, flash);
    }
    EXPECT_EQ(darkening.elapsed, 64);
    EXPECT_EQ(darkening.kind, 0);
    advanceTimers(darkening, flash);
    EXPECT_EQ(darkening.duration, 0);
    EXPECT_EQ(darkening.elapsed, 0);
    EXPECT_EQ(darkening.kind, -1);
    EXPECT_EQ(darkeningAlpha(darkening), 0);
}

TEST(FlashTest, AlphaFallsOverAnEightFrameFlashAndTheFlashClears) {
    ScreenFlash flash{8, 0, false, vx::game::Color(0xFFFF8000)};
    Darkening darkening;
    std::vector<std::uint32_t> alphas;
    for (int i = 0; i < 8; ++i) {
        const vx::game::Color color = flashColor(flash);
        EXPECT_EQ(color.value & 0x00FFFFFF, 0x00FF8000u);
        alphas.push_back(color.alpha());
        advanceTimers(darkening, flash);
    }
    EXPECT_EQ(alphas, (std::vector<std::uint32_t>{255, 223, 191, 159, 127, 95, 63, 31}));
    EXPECT_EQ(flash.duration, 0);
}

TEST(FlashTest, LongFlashesFadeOnlyOverTheirLastTenFramesAndScaleTheColoursAlpha) {
    const ScreenFlash flash{30, 0, true, vx::game::Color(0x80FFFFFF)};
    EXPECT_EQ(flashColor(flash).alpha(), 0x80u);
    EXPECT_EQ(flashColor({30, 25, true, vx::game::Color(0x80FFFFFF)}).alpha(), 0x80u * 127 / 255);
}

TEST(RandomTest, IntegersCoverTheWholeClosedRangeAndNothingElse) {
    std::mt19937 generator(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 1000; ++i) {
        const int value = uniformInt(generator, -2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        ++seen[static_cast<std::size_t>(value + 2)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 150);
    }
    EXPECT_EQ(uniformInt(generator, 3, 3), 3);
}

TEST(RandomTest, DrawsAreTheGeneratorsOutputsReducedByHand) {
    // The default seed's first outputs: 3499211612, 581869302.
    std::mt19937 generator;
    EXPECT_EQ(uniformInt(generator, 0, 9), static_cast<int>(3499211612u % 10));
    EXPECT_FLOAT_EQ(uniformFloat(generator), static_cast<float>(581869302u >> 8) / 16777216.0f);
    // The full 32-bit range has no partial top and takes the output as it is.
    std::mt19937 again;
    EXPECT_EQ(uniformInt(again, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              static_cast<int>(static_cast<std::int64_t>(3499211612u) + std::numeric_limits<int>::min()));
}

TEST(RandomTest, FloatsStayBelowOne) {
    std::mt19937 generator(11);
    for (int i = 0; i < 10000; ++i) {
        const float value = uniformFloat(generator);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

} // namespace
} // namespace tesk
