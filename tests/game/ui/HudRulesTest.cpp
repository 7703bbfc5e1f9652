// The heads-up display's rules: bars, numbers, faces, fades, the notice slide, the tutorial box
// and the frame-rate readout.
#include "game/ui/HudRules.h"
#include "game/ui/TutorialPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tesk {
namespace {

// barTarget adds the running combo's damage back to the hp before scaling to the width, so the
// first case is (600 + 200) * 240 / 1000 = 192.
TEST(HudBars, MainBarShowsTheComboAsDrainAndJumpsUp) {
    // 600 of 1000 hp with 200 of it taken in the running combo: the bar still shows 800.
    EXPECT_EQ(barTarget(600, 200, 1000, 240), 192);
    // Negative hp gives an empty bar, never a negative width.
    EXPECT_EQ(barTarget(-50, 0, 1000, 240), 0);
    // 5 * 240 / 1 = 1200: the result is not capped at the 240 pixel width.
    EXPECT_EQ(barTarget(5, 0, 0, 240), 1200); // a maximum of 0 counts as 1
    std::vector<std::int32_t> shown;
    std::int32_t bar = 100;
    for (int i = 0; i < 4; ++i) {
        // Each call takes the last result back in and falls by 2 at most; the final step is cut to
        // 1 so that the bar lands on 95 and does not pass it.
        shown.push_back(bar = drainMainBar(bar, 95));
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{98, 96, 95, 95}));
    // A rise is not animated: one call reaches the target.
    EXPECT_EQ(drainMainBar(50, 90), 90);
    // The enemy bar never rises.
    EXPECT_EQ(drainEnemyBar(50, 90), 50);
    EXPECT_EQ(drainEnemyBar(91, 90), 90);
}

TEST(HudBars, FillRule) {
    struct Row {
        std::int32_t value;
        std::int32_t maximum;
        BarFill fill;
    };
    // The flag marks a value below zero, and the width then comes from its size: -25 of 100 fills
    // 25 * 240 / 100 = 60. At -500 the width stops at 240. A maximum of 0 counts as 1, so 1 of 0
    // is a full bar.
    const Row rows[] = {{100, 100, {false, 240}}, {50, 100, {false, 120}},  {0, 100, {false, 0}},
                        {-25, 100, {true, 60}},   {-500, 100, {true, 240}}, {1, 0, {false, 240}}};
    for (const Row& row : rows) {
        EXPECT_EQ(barFill(row.value, row.maximum, 240), row.fill) << row.value << "/" << row.maximum;
    }
}

TEST(HudNumbers, DigitsAndShake) {
    EXPECT_EQ(hudDigitCount(0), 1);
    EXPECT_EQ(hudDigitCount(9), 1);
    EXPECT_EQ(hudDigitCount(10), 2);
    EXPECT_EQ(hudDigitCount(99999), 5);
    // The count stops at 5 digits, however large the number.
    EXPECT_EQ(hudDigitCount(123456), 5);
    std::vector<std::int32_t> offsets;
    // The offset is as large as the frames left, positive at multiples of 3 and negative
    // otherwise, and it comes to rest at 0.
    for (std::int32_t t = 6; t >= 0; --t) {
        offsets.push_back(shakeOffset(t));
    }
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{6, -5, -4, 3, -2, -1, 0}));
}

TEST(HudFaces, PlayedHeroineCases) {
    struct Row {
        const char* what;
        FaceState face;
        FacePlacement placement;
    };
    // Columns in the face sheet are 96 pixels apart and the resting place is (16, 16). In the
    // first row hurt face 1 gives x 96, and a shake of 6 moves 16 to 22. Exhaustion overrides the
    // hurt face, and low hp overrides the partner being down.
    const Row rows[] = {
        {"combo, healthy", {100, 100, true, 0, 1, 6, 1}, {96, 192, 22, 22}},
        {"combo, hurt face 7 is 2", {100, 100, true, 0, 7, 0, 1}, {192, 192, 16, 16}},
        {"combo, low", {20, 100, true, 0, 0, 5, 1}, {96, 96, 11, -4}},
        {"combo, exhausted", {100, 100, true, 1, 2, 0, 1}, {288, 96, 16, 16}},
        {"down", {0, 100, false, 0, 0, 0, 1}, {0, 96, 16, 16}},
        {"exhausted", {100, 100, false, 300, 0, 0, 1}, {288, 0, 16, 16}},
        {"partner down, low", {29, 100, false, 0, 0, 0, 0}, {288, 0, 16, 16}},
        {"partner down", {90, 100, false, 0, 0, 0, -3}, {288, 192, 16, 16}},
        {"80%", {80, 100, false, 0, 0, 0, 1}, {0, 0, 16, 16}},
        {"50%", {50, 100, false, 0, 0, 0, 1}, {96, 0, 16, 16}},
        {"30%", {30, 100, false, 0, 0, 0, 1}, {192, 0, 16, 16}},
        {"29%", {29, 100, false, 0, 0, 0, 1}, {288, 0, 16, 16}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(mainFace(row.face), row.placement) << row.what;
    }
}

TEST(HudFaces, PartnerCases) {
    struct Row {
        const char* what;
        FaceState face;
        FacePlacement placement;
    };
    // The partner's cells are 64 pixels apart and rest at (96, 0). A shake of 4 gives offset -4 on
    // both axes, hence (92, -4); a shake of 3 gives +3, hence (99, 3).
    const Row rows[] = {
        {"combo, healthy", {100, 100, true, 0, 1, 4, 1}, {64, 128, 92, -4}},
        {"combo, low", {10, 100, true, 0, 0, 3, 1}, {64, 64, 99, 3}},
        {"down", {-5, 100, false, 0, 0, 0, 1}, {0, 64, 96, 0}},
        {"exhausted", {100, 100, false, 5, 0, 0, 1}, {192, 0, 96, 0}},
        {"60%", {60, 100, false, 0, 0, 0, 1}, {64, 0, 96, 0}},
        {"10%", {10, 100, false, 0, 0, 0, 1}, {192, 0, 96, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(partnerFace(row.face), row.placement) << row.what;
    }
}

TEST(HudCombo, FadesAndSlidesOverTheLastTenFrames) {
    EXPECT_EQ(comboFade(35), (ComboFade{255, 0}));
    EXPECT_EQ(comboFade(10), (ComboFade{255, 0}));
    // With 5 of the 10 frames left, alpha is 255 * 5 / 10 cut to 127 and the slide is half of 16.
    EXPECT_EQ(comboFade(5), (ComboFade{127, 8}));
    EXPECT_EQ(comboFade(1), (ComboFade{25, 14}));
}

TEST(HudNotice, SlidesInRestsAndSlidesOut) {
    EXPECT_NEAR(noticeSlide(200), 0.0f, 1e-3f);
    // The count runs down from 200, so 180 is 20 frames into a 40 frame quarter sine: 240 * sin(45
    // degrees), about 169.7. At 20 the way out gives the same value.
    EXPECT_NEAR(noticeSlide(180), 240.0f * std::sin(20.0 * 3.14159265 / 80.0), 1e-2f);
    EXPECT_EQ(noticeSlide(160), 240.0f);
    EXPECT_EQ(noticeSlide(40), 240.0f);
    EXPECT_NEAR(noticeSlide(20), 240.0f * std::sin(20.0 * 3.14159265 / 80.0), 1e-2f);
    EXPECT_NEAR(noticeSlide(1), 240.0f * std::sin(3.14159265 / 80.0), 1e-2f);
}

TEST(HudTutorial, BoxEndsAt594AndPagesOutsideTheTableAreEmpty) {
    // The top is 594 less 16 for each line and 16 for the frame: 594 - 32 = 562 for one line, 594
    // - 80 = 514 for four. Text starts 6 below the top, which puts the last line at 568 in both
    // cases.
    EXPECT_EQ(tutorialBoxTop(1), 562);
    EXPECT_EQ(tutorialLineTop(1, 0), 568);
    EXPECT_EQ(tutorialBoxTop(4), 514);
    EXPECT_EQ(tutorialLineTop(4, 3), 568);
    // Indexed by page id; adding or removing a line of tutorial text means changing its count
    // here.
    const std::size_t lines[] = {4, 4, 3, 6, 5, 5, 1, 3, 1, 2, 2, 2};
    for (std::int32_t id = 0; id < 12; ++id) {
        EXPECT_EQ(tutorialPage(id).size(), lines[id]) << id;
    }
    EXPECT_TRUE(tutorialPage(-1).empty());
    EXPECT_TRUE(tutorialPage(12).empty());
    EXPECT_TRUE(tutorialPage(1000).empty());
}

TEST(HudFps, RoundsOnlyFiniteRates) {
    EXPECT_EQ(fpsHundredths(59.996), 6000);
    EXPECT_EQ(fpsHundredths(59.994), 5999);
    EXPECT_EQ(fpsHundredths(0.0), 0);
    // Infinity and NaN have no integer value, and converting them is undefined in C++, so they
    // must be caught before the cast.
    EXPECT_EQ(fpsHundredths(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(fpsHundredths(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(fpsHundredths(-30.0), 0);
    // A finite rate too large for the result must still come out positive; the exact value is left
    // open.
    EXPECT_GT(fpsHundredths(1.0e300), 0);
}

} // namespace
} // namespace tesk
