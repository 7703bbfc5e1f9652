/*
 * Holds small scene calculations that work on the values passed in and keep no state of their own:
 * hit stops, screen shake, darkening, flash and random numbers. For darkening and flash,
 * advanceTimers() moves the counters that darkeningAlpha() and flashColor() turn into opacity. A
 * duration of 0 means that nothing is running.
 */
#include "game/scene/SceneRules.h"

#include <algorithm>
#include <cassert>

namespace tesk {

bool walkStops(std::vector<StopEntry>& entries) {
    bool frozen = false;
    for (StopEntry& entry : entries) {
        // Every entry counts down even when another already freezes the frame. With count 6 and
        // period 3 the calls see 5, 4, 3, 2, 1, 0: frozen except at 3 and 0, and the entry goes at
        // 0. The period must not be 0.
        --entry.count;
        if (entry.count % entry.period != 0) {
            frozen = true;
        }
    }
    std::erase_if(entries, [](const StopEntry& entry) { return entry.count <= 0; });
    return frozen;
}

void offerShake(ScreenShake& shake, float amplitude, int frames) {
    // A running shake gives way only to one that lasts longer than its remaining frames; a tie
    // keeps it.
    if (frames <= shake.frames) {
        return;
    }
    // The old offsets go too: the new shake starts from the rest position.
    shake = ScreenShake{frames, amplitude, 0.0f, amplitude, 0.0f};
}

void advanceTimers(Darkening& darkening, ScreenFlash& flash) {
    // The first test keeps an idle timer from counting; the increment then detects the last frame
    // and resets to idle.
    if (darkening.elapsed < darkening.duration && ++darkening.elapsed == darkening.duration) {
        darkening.elapsed = 0;
        darkening.duration = 0;
        darkening.kind = -1;
    }
    if (flash.elapsed < flash.duration && ++flash.elapsed == flash.duration) {
        flash.elapsed = 0;
        flash.duration = 0;
    }
}

int darkeningAlpha(const Darkening& darkening) {
    const int d = darkening.duration;
    if (d == 0) {
        return 0;
    }
    const int e = darkening.elapsed;
    const int nearerEnd = d - e >= e ? e : d - e;
    // Length of the ramp at either end, at most 5 frames. With duration 20 and strength 100, frame
    // 2 gives 40 and frames 5 to 15 give 100. A short duration of 4 has k = 3 and peaks at 66.
    const int k = std::min(d / 2 + 1, 5);
    return std::min(nearerEnd * darkening.strength / k, darkening.strength);
}

vx::game::Color flashColor(const ScreenFlash& flash) {
    vx::game::Color color = flash.color;
    // Full opacity until 10 frames remain, then a linear fade: with 5 of 30 left a is 127, so an
    // alpha of 200 becomes 99. Needs a running flash, as the duration is a divisor.
    const int a = std::min((flash.duration - flash.elapsed) * 255 / std::min(flash.duration, 10), 255);
    const std::uint32_t alpha = a <= 0 ? 0 : color.alpha() * static_cast<std::uint32_t>(a) / 255;
    color.value = (color.value & 0x00FFFFFF) | alpha << 24;
    return color;
}

int uniformInt(std::mt19937& generator, int a, int b) {
    assert(a <= b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    constexpr std::uint64_t outputs = std::uint64_t{1} << 32;
    // Outputs past the last whole multiple of span are redrawn, since the remainder would favour
    // low results. For a die, span 6, the top four of the 2^32 outputs are dropped. The 64-bit
    // types let span reach 2^32 for the full int range.
    const std::uint64_t limit = outputs - outputs % span;
    std::uint64_t value = generator();
    while (value >= limit) {
        value = generator();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(value % span));
}

float uniformFloat(std::mt19937& generator) {
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1.0
    // is never returned.
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

} // namespace tesk
