#pragma once
// One playing instance: its effect's emitters on a timeline of whole frames, its transform and its
// switches. It advances only when updated; fractions of a frame wait for the next update.
//
// Frame f of the timeline ages every emitter's particles and then emits what the emitters emit at
// f. When every emitter is past its window, a looping effect starts its timeline over at frame 0
// (the living particles stay); any other effect ends as soon as its last particle is gone.
#include "platform/fx/Types.h"
#include "platform/fx/runtime/ParticleEffect.h"
#include "platform/fx/runtime/ParticleEmitter.h"
#include "platform/fx/runtime/ParticleRandom.h"
#include "platform/gfx/RefCounted.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace platform::fx {

class ParticleInstance {
public:
    // Frames one update may advance at most; the rest is dropped.
    static constexpr float kMaxFramesPerUpdate = 3600.0f;

    ParticleInstance(ParticleEffect& effect, Handle handle, CoordinateSystem system, glm::vec3 location);

    void advance(float frames);
    bool ended() const { return ended_; }
    std::int32_t frame() const { return frame_; }

    const ParticleEffect& effect() const { return *effect_; }
    const std::vector<ParticleEmitter>& emitters() const { return emitters_; }

    void setLocation(glm::vec3 location) { location_ = location; }
    void addLocation(glm::vec3 offset) { location_ += offset; }
    void setRotation(const glm::mat4& rotation) { rotation_ = rotation; }
    void setScale(glm::vec3 scale) { scale_ = scale; }
    glm::vec3 scale() const { return scale_; }
    // Location, then rotation, then scale, applied to the particles' own space.
    glm::mat4 transform() const;

    bool shown = true;
    bool paused = false;
    bool autoDrawing = true;
    float speed = 1.0f;

private:
    void step();
    bool allFinished() const;
    bool anyParticle() const;

    gfx::Ref<ParticleEffect> effect_;
    std::vector<ParticleEmitter> emitters_;
    ParticleRandom random_;
    bool flipZ_;
    glm::vec3 location_;
    glm::mat4 rotation_{1.0f};
    glm::vec3 scale_{1.0f};
    std::int32_t frame_ = 0;
    float pending_ = 0.0f;
    bool ended_ = false;
};

} // namespace platform::fx
