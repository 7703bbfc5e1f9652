/*
 * Maps effect parameters to a file holding a single emitter. The build method settles the life in
 * frames first, because the emitter's timing is derived from it; base then fills in a burst that
 * fades out, and the branch for the shape overrides only what differs. Looping effects get their
 * emission window widened at the end, after the shape has set its own.
 */
#include "tools/datagen/EffectBuilder.h"

#include <algorithm>
#include <string>

namespace datagen {
namespace {

using writers::EmitterBlock;

// A burst at frame 0 whose particles live the whole effect, fading out.
EmitterBlock base(const EffectParams& p, int life) {
    EmitterBlock e;
    e.blend = p.additive ? 1 : 0;
    e.firstFrame = 0;
    e.lastFrame = 0;
    e.lifeMin = static_cast<float>(life);
    e.lifeMax = static_cast<float>(life);
    e.sizeStart = static_cast<float>(p.size);
    e.sizeEnd = static_cast<float>(p.size);
    e.colorStart = p.colour;
    // Same colour with alpha 0, so particles fade without drifting toward another hue.
    e.colorEnd = p.colour & 0x00FFFFFF;
    return e;
}

// A stream emitting over the first half of the life, each particle living the other half.
void stream(EmitterBlock& e, int life, float rate) {
    // Emission and particle life share the duration: with life 60, frames 0 to 29 emit and each
    // particle lives 30, so the last is gone by the end. The minimum of 1 keeps lastFrame from
    // going below 0.
    const int half = std::max(1, life / 2);
    e.lastFrame = half - 1;
    e.rate = rate;
    e.lifeMin = static_cast<float>(half);
    e.lifeMax = static_cast<float>(half);
}

EmitterBlock emitter(const EffectParams& p, int life) {
    EmitterBlock e = base(p, life);
    const float size = static_cast<float>(p.size);
    const float speed = static_cast<float>(p.speed);
    if (p.shape == "burst") {
        e.burst = p.count;
        e.velocitySpread = {speed, speed, 0};
        e.sizeEnd = size / 3;
        // Particles die at different times, from two thirds of the life up to all of it: 16 to 24
        // frames for a life of 24.
        e.lifeMin = static_cast<float>(std::max(1, life * 2 / 3));
    } else if (p.shape == "ring") {
        e.shape = platform::fx::EmitterShape::ring;
        e.burst = 1;
        e.sizeStart = size / 2;
        e.sizeEnd = size * 2;
        e.ringInner = 0.7f;
    } else if (p.shape == "pillar") {
        stream(e, life, 2);
        e.positionSpread = {size / 3, 0, 0};
        e.velocity = {0, speed, 0};
    } else if (p.shape == "beam") {
        e.burst = p.count * 4;
        e.positionSpread = {size * 3, size / 8, 0};
        e.sizeEnd = size / 2;
    } else if (p.shape == "trail") {
        e.shape = platform::fx::EmitterShape::ribbon;
        stream(e, life, 1);
        e.velocity = {-speed, 0, 0};
        e.velocitySpread = {0, speed / 2, 0};
    } else if (p.shape == "arrow") {
        e.burst = 1;
        e.velocity = {0, static_cast<float>(p.rise) * speed * 0.5f, 0};
        // The sign of rise flips both start and motion, so the arrow starts behind the origin and
        // moves through it. With rise 1, size 24 and speed 3 it starts at y -24 with velocity 1.5.
        e.position = {0, static_cast<float>(-p.rise) * size, 0};
    } else if (p.shape == "haze") {
        e.burst = p.count;
    } else if (p.shape == "fog") {
        e.burst = p.count;
        e.positionSpread = {size, size / 2, 0};
        e.velocitySpread = {speed, speed / 4, 0};
    } else {
        // glow, marker, text: a light that swells and turns.
        e.burst = 2;
        e.sizeEnd = size * 1.3f;
        e.spinMin = -3;
        e.spinMax = 3;
    }
    return e;
}

} // namespace

writers::EffectFile EffectBuilder::build(const EffectParams& params) {
    writers::EffectFile file;
    file.loop = params.duration == 0;
    // A looping effect's particles last one window, and the window starts again when it closes.
    const int life = file.loop ? loopWindow : params.duration;
    EmitterBlock e = emitter(params, life);
    if (file.loop) {
        // A stream stops emitting halfway through its life, at frame 29 of 60; in a loop it has to
        // go on to frame 59 or each window would have a gap in emission.
        e.lastFrame = std::max(e.lastFrame, loopWindow - 1);
    }
    file.emitters.push_back(e);
    return file;
}

} // namespace datagen
