/*
 * Forwards every operation on a playing instance to the particle runtime, naming the instance by
 * its handle. The handle is the only state kept here, and the runtime is looked up through
 * EffectManager::instance() on each call.
 */
#include "engine/game/EffectPlayback.h"

#include "engine/game/EffectManager.h"

namespace vx::game {
namespace {

platform::fx::Manager& runtime() {
    return EffectManager::instance().runtime();
}

} // namespace

EffectPlayback::~EffectPlayback() {
    stop();
}

void EffectPlayback::setLocation(float x, float y, float z) {
    runtime().setLocation(handle_, x, y, z);
}

void EffectPlayback::addLocation(float x, float y, float z) {
    runtime().addLocation(handle_, {x, y, z});
}

void EffectPlayback::setRotation(const glm::vec3& axis, float angle) {
    runtime().setRotation(handle_, {axis.x, axis.y, axis.z}, angle);
}

void EffectPlayback::setRotation(float x, float y, float z) {
    runtime().setRotation(handle_, x, y, z);
}

void EffectPlayback::setScale(float x, float y, float z) {
    runtime().setScale(handle_, x, y, z);
}

void EffectPlayback::setShown(bool shown) {
    runtime().setShown(handle_, shown);
}

void EffectPlayback::setPaused(bool paused) {
    runtime().setPaused(handle_, paused);
}

void EffectPlayback::setSpeed(float speed) {
    runtime().setSpeed(handle_, speed);
}

bool EffectPlayback::exists() const {
    return runtime().exists(handle_);
}

// Steps by one frame, the 1.0f.
void EffectPlayback::update() {
    runtime().updateHandle(handle_, 1.0f);
}

// The destructor calls this too, so an instance stopped by hand gets a second stop later, which is
// ignored.
void EffectPlayback::stop() {
    runtime().stopEffect(handle_);
}

} // namespace vx::game
