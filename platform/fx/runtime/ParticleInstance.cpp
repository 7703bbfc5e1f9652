/*
 * Turns updates of any length into whole steps of the emitters. advance() collects frames and runs
 * step() for each whole one; step() then decides whether the timeline goes on, starts over or
 * ends.
 */
#include "platform/fx/runtime/ParticleInstance.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::fx {

ParticleInstance::ParticleInstance(ParticleEffect& effect, Handle handle, CoordinateSystem system,
                                   glm::vec3 location)
    : effect_(gfx::Ref<ParticleEffect>::share(&effect)), random_(handle),
      flipZ_(system == CoordinateSystem::leftHanded), location_(location) {
    for (const EmitterData& data : effect.data().emitters) {
        // The emitter keeps a pointer to this data, so effect_ has to hold the effect for as long
        // as the emitters exist.
        emitters_.emplace_back(data);
    }
}

void ParticleInstance::advance(float frames) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(frames > 0.0f)) {
        return;
    }
    pending_ = std::min(pending_ + frames, kMaxFramesPerUpdate);
    // Updates of 1.5 and then 0.75 frames run one step each, leaving 0.5 and then 0.25.
    while (pending_ >= 1.0f && !ended_) {
        step();
        pending_ -= 1.0f;
    }
}

void ParticleInstance::step() {
    for (ParticleEmitter& emitter : emitters_) {
        emitter.age();
        emitter.emit(frame_, random_, flipZ_);
    }
    // Past the last frame a window can name, every frame behaves alike.
    frame_ = std::min(frame_ + 1, limits::frame + 1);
    // Tests the frame to come, so a loop goes from its last frame straight to frame 0 with no idle
    // frame between.
    if (!allFinished()) {
        return;
    }
    if (effect_->data().loop) {
        frame_ = 0;
        for (ParticleEmitter& emitter : emitters_) {
            emitter.restart();
        }
    } else if (!anyParticle()) {
        ended_ = true;
    }
}

bool ParticleInstance::allFinished() const {
    return std::all_of(emitters_.begin(), emitters_.end(),
                       [this](const ParticleEmitter& emitter) { return emitter.finished(frame_); });
}

bool ParticleInstance::anyParticle() const {
    return std::any_of(emitters_.begin(), emitters_.end(),
                       [](const ParticleEmitter& emitter) { return !emitter.particles().empty(); });
}

glm::mat4 ParticleInstance::transform() const {
    return glm::scale(glm::translate(glm::mat4(1.0f), location_) * rotation_, scale_);
}

} // namespace platform::fx
