#pragma once
// The scene's timing and random rules as free functions over its plain records: freezes, shake,
// flash and darkening, and the game's uniform draws, written out so runs repeat on every library.
#include "engine/game/Color.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tesk {

// A freeze request: the frame is frozen while the count, after its decrement, is not a multiple
// of the period. {max int, n} freezes n - 1 updates; {15, 15} is a time stop of 14.
struct StopEntry {
    std::int32_t period;
    std::int32_t count;
};

struct ScreenShake {
    std::int32_t frames = 0; // remaining
    float amplitudeX = 0.0f;
    float offsetX = 0.0f;
    float amplitudeY = 0.0f;
    float offsetY = 0.0f;
};

struct ScreenFlash {
    std::int32_t duration = 0;
    std::int32_t elapsed = 0;
    bool additive = false; // the HUD draws it with blend mode 1
    vx::game::Color color;
};

struct Darkening {
    std::int32_t duration = 0;
    std::int32_t elapsed = 0;
    std::int32_t kind = 0;     // 0 while one is set, -1 once one has ended
    std::int32_t strength = 0; // highest alpha, 0..255
};

// One update of a stop list: every entry counts down; true when one of them freezes the update.
// Entries at 0 or below go.
bool walkStops(std::vector<StopEntry>& entries);
// A shake of that amplitude and length from the rest position, unless one with at least as many
// frames left runs.
void offerShake(ScreenShake& shake, float amplitude, int frames);
// One frame of the darkening and flash timers; a finished darkening gets kind -1.
void advanceTimers(Darkening& darkening, ScreenFlash& flash);
// The darkening's alpha: up over its first frames (5 at most), held, down over its last ones.
int darkeningAlpha(const Darkening& darkening);
// The flash colour with its alpha falling over its last (at most 10) frames.
vx::game::Color flashColor(const ScreenFlash& flash);

// Uniform in [a, b]: 32-bit outputs above the largest multiple of the span are drawn again.
int uniformInt(std::mt19937& generator, int a, int b);
// Uniform in [0, 1): the top 24 bits of one output.
float uniformFloat(std::mt19937& generator);

} // namespace tesk
