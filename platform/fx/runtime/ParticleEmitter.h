#pragma once
// The particles of one emitter of one instance, in the instance's own space, oldest first.
//
// A frame of an instance first moves and ages the living particles (position += velocity, then
// velocity += acceleration, angle += spin, age += 1; a particle whose age reaches its life is
// gone), then emits that frame's new particles at age 0. A particle of age a therefore stands at
// position + a * velocity + a * (a - 1) / 2 * acceleration.
#include "platform/fx/runtime/EffectData.h"
#include "platform/fx/runtime/ParticleRandom.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform::fx {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 acceleration{0.0f};
    float age = 0.0f;
    float life = 1.0f;
    float angle = 0.0f; // degrees
    float spin = 0.0f;  // degrees per frame
};

// How a particle looks at its age.
struct ParticleLook {
    float size = 0.0f;
    float angle = 0.0f; // radians
    std::uint32_t color = 0;
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{1.0f};
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const EmitterData& data) : data_(&data) {}

    const EmitterData& data() const { return *data_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void age();
    // Emits the particles of this frame of the emission timeline. flipZ negates the z of the
    // file's vectors (a left-handed world).
    void emit(std::int32_t frame, ParticleRandom& random, bool flipZ);
    // The timeline starts over (a looping effect).
    void restart() { pendingRate_ = 0.0f; }
    // Emits nothing at this frame or later.
    bool finished(std::int32_t frame) const { return !data_->windowOpen() && frame > data_->lastFrame; }

    ParticleLook look(const Particle& particle) const;

private:
    void spawn(ParticleRandom& random, bool flipZ);

    const EmitterData* data_;
    std::vector<Particle> particles_;
    float pendingRate_ = 0.0f;
};

} // namespace platform::fx
