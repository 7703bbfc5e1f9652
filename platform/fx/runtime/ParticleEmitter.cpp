/*
 * Moves, spawns and describes the particles of one emitter. Random values are drawn only while
 * spawning; from then on a particle's path is fixed by its own fields. look() changes nothing and
 * works out size, colour and texture cell from the particle's age and the emitter's data each time
 * it is asked.
 */
#include "platform/fx/runtime/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace platform::fx {
namespace {

std::uint32_t mixColor(std::uint32_t from, std::uint32_t to, float t) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((from >> shift) & 0xFF);
        const float b = static_cast<float>((to >> shift) & 0xFF);
        // The result fits a byte because look() keeps t between 0 and 1. Going from 0 to 255 at t
        // = 0.5 gives 127.5, rounded to 128.
        result |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return result;
}

// Alpha is the strength in every blend mode: premultiplied colours are scaled by it, and a
// multiplying colour fades to white.
std::uint32_t blendColor(std::uint32_t argb, std::int32_t blend) {
    if (blend != 2 && blend != 3) {
        return argb;
    }
    const float alpha = static_cast<float>(argb >> 24) / 255.0f;
    std::uint32_t result = argb & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float channel = static_cast<float>((argb >> shift) & 0xFF);
        // At alpha 128 (about 0.502) a channel of 255 becomes 128 with blend 2, and a channel of 0
        // becomes 127 with blend 3.
        const float value = blend == 2 ? channel * alpha : 255.0f - (255.0f - channel) * alpha;
        result |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return result;
}

glm::vec3 sample(glm::vec3 base, glm::vec3 spread, ParticleRandom& random) {
    // Separate statements fix the order of the draws as x, y, z; as function arguments their order
    // would be unspecified.
    const float x = base.x + random.around(spread.x);
    const float y = base.y + random.around(spread.y);
    const float z = base.z + random.around(spread.z);
    return {x, y, z};
}

glm::vec3 flipped(glm::vec3 v, bool flipZ) {
    return flipZ ? glm::vec3(v.x, v.y, -v.z) : v;
}

} // namespace

void ParticleEmitter::age() {
    for (Particle& p : particles_) {
        p.position += p.velocity;
        p.velocity += p.acceleration;
        p.angle = std::fmod(p.angle + p.spin, 360.0f);
        p.age += 1.0f;
    }
    // Survivors keep their order, so the list stays oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::emit(std::int32_t frame, ParticleRandom& random, bool flipZ) {
    const EmitterData& d = *data_;
    if (frame < d.firstFrame || finished(frame)) {
        return;
    }
    // The fraction is carried to the next frame: a rate of 0.4 adds up to 0.4, 0.8, 1.2, so the
    // third frame emits one particle and keeps 0.2.
    pendingRate_ += d.rate;
    const float whole = std::floor(pendingRate_);
    pendingRate_ -= whole;
    const std::int32_t count = static_cast<std::int32_t>(whole) + (frame == d.firstFrame ? d.burst : 0);
    // Particles above the limit are dropped, not postponed, since their share has already left
    // pendingRate_.
    for (std::int32_t i = 0; i < count && particles_.size() < limits::particles; ++i) {
        spawn(random, flipZ);
    }
}

void ParticleEmitter::spawn(ParticleRandom& random, bool flipZ) {
    const EmitterData& d = *data_;
    Particle p;
    p.position = flipped(sample(d.position, d.positionSpread, random), flipZ);
    p.velocity = flipped(sample(d.velocity, d.velocitySpread, random), flipZ);
    p.acceleration = flipped(d.acceleration, flipZ);
    p.life = random.between(d.lifeMin, d.lifeMax);
    p.spin = random.between(d.spinMin, d.spinMax);
    particles_.push_back(p);
}

ParticleLook ParticleEmitter::look(const Particle& particle) const {
    const EmitterData& d = *data_;
    const float t = std::clamp(particle.age / particle.life, 0.0f, 1.0f);
    ParticleLook look;
    look.size = d.sizeStart + (d.sizeEnd - d.sizeStart) * t;
    look.angle = glm::radians(particle.angle);
    look.color = blendColor(mixColor(d.colorStart, d.colorEnd, t), d.blend);
    const std::int32_t cells = d.columns * d.rows;
    // Cells run along a row first and repeat after the last. With 4 columns, 2 rows and 2 frames
    // per cell, age 11 gives cell 5: column 1, row 1, so uv0 is (0.25, 0.5) and uv1 is (0.5, 1).
    // The divisors must not be zero.
    const std::int32_t cell = (static_cast<std::int32_t>(particle.age) / d.framesPerCell) % cells;
    const glm::vec2 cellSize(1.0f / static_cast<float>(d.columns), 1.0f / static_cast<float>(d.rows));
    look.uv0 =
        glm::vec2(static_cast<float>(cell % d.columns), static_cast<float>(cell / d.columns)) * cellSize;
    look.uv1 = look.uv0 + cellSize;
    return look;
}

} // namespace platform::fx
