#pragma once
// The heads-up display's rules as plain functions: bar widths and their drain, the number layout,
// the face cells, the shake, the combo fade, the notice slide, the tutorial box and the frame-rate
// readout.
#include <cstdint>

namespace tesk {

// max(hp + comboDamage, 0) x fullWidth / max(maxHp, 1): the health before the running combo.
std::int32_t barTarget(std::int32_t hp, std::int32_t comboDamage, std::int32_t maxHp, std::int32_t fullWidth);
// The main bar falls 2 px a frame toward its target and jumps to it from below.
std::int32_t drainMainBar(std::int32_t shown, std::int32_t target);
// The enemy bar falls 2 px a frame toward its target and never rises.
std::int32_t drainEnemyBar(std::int32_t shown, std::int32_t target);

// The drawn part of a bar: the fill for a positive value, the dark image for a negative one
// (capped at the full width), nothing for 0.
struct BarFill {
    bool negative = false;
    std::int32_t width = 0;
    bool operator==(const BarFill&) const = default;
};
BarFill barFill(std::int32_t value, std::int32_t maximum, std::int32_t fullWidth);

// 1 to 5: larger values show only their last five digits.
std::int32_t hudDigitCount(std::int32_t value);
// t on multiples of 3, else -t: 6, -5, -4, 3, -2, -1, 0.
std::int32_t shakeOffset(std::int32_t timer);

// What picks a heroine's face.
struct FaceState {
    std::int32_t hp = 0;
    std::int32_t maxHp = 1;
    bool comboed = false; // taking a combo that shows on her face
    std::int32_t spBreakTimer = 0;
    std::int32_t hurtFace = 0;
    std::int32_t shake = 0;     // the face's shake timer
    std::int32_t partnerHp = 1; // played heroine only
};
struct FacePlacement {
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const FacePlacement&) const = default;
};
// 96 x 96 cells of the played heroine's sheet, drawn at (16, 16) and shaken.
FacePlacement mainFace(const FaceState& face);
// 64 x 64 cells of the partner's sheet, drawn at (96, 0) and shaken.
FacePlacement partnerFace(const FaceState& face);

// A combo display with timer t > 0: opaque and in place from 10 frames on, fading and sliding
// over the last ten.
struct ComboFade {
    std::int32_t alpha = 255;
    std::int32_t offset = 0;
    bool operator==(const ComboFade&) const = default;
};
ComboFade comboFade(std::int32_t timer);

inline constexpr std::int32_t noticeFrames = 200;
// The item notice's slide: in over its first 40 frames, out over its last 40, 240 between.
float noticeSlide(std::int32_t timer);

// Top of the tutorial box of n lines: it ends at y 594 and grows upwards.
std::int32_t tutorialBoxTop(std::int32_t lines);
std::int32_t tutorialLineTop(std::int32_t lines, std::int32_t line);

// The frame rate in hundredths, rounded to nearest; 0 for a rate that is not finite or below 0.
std::int32_t fpsHundredths(double fps);

} // namespace tesk
