/*
 * Turns the display's raw numbers into bar widths, sheet cells, offsets and alphas. The functions
 * keep no state: timers and shown widths come in as arguments, and a drain's result has to be
 * passed back in as the shown width on the next frame. Both face functions test their conditions
 * in a fixed order, so an earlier state hides the later ones.
 */
#include "game/ui/HudRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesk {
namespace {

// A maximum of 0 or less counts as 1, so the division is always defined.
float ratio(std::int32_t value, std::int32_t maximum) {
    return static_cast<float>(value) / static_cast<float>(std::max(maximum, 1));
}

// h is the hurt face when it is 0 or 1, else 2.
std::int32_t hurtColumn(std::int32_t hurtFace) {
    return hurtFace == 0 || hurtFace == 1 ? hurtFace : 2;
}

// The calm faces by health: (cell column for r >= 0.8, 0.5, 0.3, below).
std::int32_t calmColumn(float r) {
    if (r >= 0.8f) {
        return 0;
    }
    if (r >= 0.5f) {
        return 1;
    }
    return r >= 0.3f ? 2 : 3;
}

} // namespace

// The 64-bit arithmetic keeps the sum and the product from overflowing. With 300 health, 100 combo
// damage, a maximum of 1000 and a 200 px bar the result is 400 * 200 / 1000 = 80.
std::int32_t barTarget(std::int32_t hp, std::int32_t comboDamage, std::int32_t maxHp,
                       std::int32_t fullWidth) {
    const std::int64_t health = std::max<std::int64_t>(std::int64_t{hp} + comboDamage, 0);
    return static_cast<std::int32_t>(health * fullWidth / std::max(maxHp, 1));
}

// The max stops the last step on the target: 100 falling toward 95 goes 98, 96, 95.
std::int32_t drainMainBar(std::int32_t shown, std::int32_t target) {
    return shown > target ? std::max(shown - 2, target) : target;
}

std::int32_t drainEnemyBar(std::int32_t shown, std::int32_t target) {
    return shown > target ? std::max(shown - 2, target) : shown;
}

BarFill barFill(std::int32_t value, std::int32_t maximum, std::int32_t fullWidth) {
    const float r = ratio(value, maximum);
    if (value > 0) {
        return {false, static_cast<std::int32_t>(r * static_cast<float>(fullWidth))};
    }
    if (value < 0) {
        return {true, static_cast<std::int32_t>(std::min(-r, 1.0f) * static_cast<float>(fullWidth))};
    }
    return {};
}

std::int32_t hudDigitCount(std::int32_t v) {
    return 1 + (v >= 10) + (v >= 100) + (v >= 1000) + (v >= 10000);
}

std::int32_t shakeOffset(std::int32_t timer) {
    return timer % 3 == 0 ? timer : -timer;
}

// A combo outranks her own defeat, then come the break timer, the partner's defeat and the calm
// faces. In the row at 96 the hit faces start one column in, because column 0 holds the defeated
// face.
FacePlacement mainFace(const FaceState& face) {
    const float r = ratio(face.hp, face.maxHp);
    const std::int32_t s = shakeOffset(face.shake);
    const std::int32_t h = hurtColumn(face.hurtFace);
    if (face.comboed) {
        if (r >= 0.3f && face.spBreakTimer <= 0) {
            return {96 * h, 192, 16 + s, 16 + s};
        }
        return {96 * (h + 1), 96, 16 + s, 16 + 4 * s};
    }
    if (face.hp <= 0) {
        return {0, 96, 16, 16};
    }
    if (face.spBreakTimer > 0) {
        return {288, 0, 16, 16};
    }
    if (face.partnerHp <= 0) {
        return {288, r < 0.3f ? 0 : 192, 16, 16};
    }
    return {96 * calmColumn(r), 0, 16, 16};
}

FacePlacement partnerFace(const FaceState& face) {
    const float r = ratio(face.hp, face.maxHp);
    const std::int32_t s = shakeOffset(face.shake);
    const std::int32_t h = hurtColumn(face.hurtFace);
    if (face.comboed) {
        if (r >= 0.3f && face.spBreakTimer <= 0) {
            return {64 * h, 128, 96 + s, s};
        }
        return {64 * (h + 1), 64, 96 + s, s};
    }
    if (face.hp <= 0) {
        return {0, 64, 96, 0};
    }
    if (face.spBreakTimer > 0) {
        return {192, 0, 96, 0};
    }
    return {64 * calmColumn(r), 0, 96, 0};
}

// At timer 5 alpha is 127 and the offset (255 - 127) / 16 = 8.
ComboFade comboFade(std::int32_t timer) {
    const std::int32_t alpha = std::min(timer * 255 / 10, 255);
    return {alpha, (255 - alpha) / 16};
}

// The timer counts down, so the high values are the slide in. Each slide is a quarter sine wave:
// 180 and 20 both give 240 * sin(pi / 4), about 170.
float noticeSlide(std::int32_t t) {
    constexpr double step = std::numbers::pi / 80.0;
    if (t > noticeFrames - 40) {
        return static_cast<float>(240.0 * std::sin((noticeFrames - t) * step));
    }
    if (t < 40) {
        return static_cast<float>(240.0 * std::sin(t * step));
    }
    return 240.0f;
}

// Four lines put the top at 514, a single line at 562.
std::int32_t tutorialBoxTop(std::int32_t lines) {
    return 514 + 16 * (4 - lines);
}

std::int32_t tutorialLineTop(std::int32_t lines, std::int32_t line) {
    return 520 + 16 * (4 - lines) + 16 * line;
}

std::int32_t fpsHundredths(double fps) {
    // NaN and infinity must stop here, since rounding them to an integer gives no meaningful
    // result.
    if (!std::isfinite(fps) || fps <= 0.0) {
        return 0;
    }
    // Far beyond any real rate, and still inside the int range.
    return static_cast<std::int32_t>(std::lround(std::min(fps, 1.0e6) * 100.0));
}

} // namespace tesk
