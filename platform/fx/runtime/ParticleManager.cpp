/*
 * Keeps the playing instances by handle and passes calls on to them. An effect made by
 * createEffect() is given to play(), whose handle then leads to one instance until updateHandle()
 * finds it ended and removes it. Drawing walks an instance's emitters and hands each to the
 * renderer registered for its shape. A handle without an instance is ignored throughout, so
 * callers may keep using one after its effect has ended.
 */
#include "platform/fx/runtime/ParticleManager.h"

#include "platform/fx/runtime/EffectParser.h"
#include "platform/fx/runtime/ParticleShapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <utility>

namespace platform::fx {
namespace {

glm::vec3 vec(Vec3 v) {
    return {v.x, v.y, v.z};
}

ShapeKind kindOf(EmitterShape shape) {
    switch (shape) {
    case EmitterShape::sprite:
        return ShapeKind::sprite;
    case EmitterShape::ribbon:
        return ShapeKind::ribbon;
    case EmitterShape::ring:
        return ShapeKind::ring;
    }
    // Reached only by a value outside the enumerators, which is then drawn as a sprite.
    return ShapeKind::sprite;
}

} // namespace

// A negative count becomes 0, so nothing can play; cast directly, it would turn into a huge limit.
ParticleManager::ParticleManager(std::int32_t maxInstances)
    : maxInstances_(static_cast<std::size_t>(std::max(maxInstances, 0))) {}

void ParticleManager::destroy() {
    // The manager must have been created with new, and nothing may touch it after this call.
    delete this;
}

void ParticleManager::setShapeRenderer(ShapeKind kind, std::unique_ptr<ShapeRenderer> renderer) {
    // draw looks a renderer up by its emitter's kind, so one stored under another kind would get
    // the wrong emitters. Null removes the current renderer.
    assert(renderer == nullptr || renderer->kind() == kind);
    shapes_[static_cast<std::size_t>(kind)] = std::move(renderer);
}

Effect* ParticleManager::createEffect(const char16_t* path, std::string* error) {
    EffectData data;
    std::string why;
    if (!EffectParser::load(effectLoader_.get(), path, data, why)) {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    }
    // The effect loads its textures here and keeps its own share of this loader, so a loader set
    // later does not reach effects already made.
    return new ParticleEffect(std::move(data), path, textureLoader_);
}

Handle ParticleManager::play(Effect* effect, float x, float y, float z) {
    // Gives null for an effect of another class as well as for null itself; without asserts both
    // end in kInvalidHandle.
    auto* ours = dynamic_cast<ParticleEffect*>(effect);
    assert(effect == nullptr || ours != nullptr);
    if (ours == nullptr || instances_.size() >= maxInstances_ ||
        nextHandle_ == std::numeric_limits<Handle>::max()) {
        return kInvalidHandle;
    }
    // Handles only count up, so an old one never leads to a newer instance. Refusing the largest
    // value above keeps this increment from overflowing.
    const Handle handle = nextHandle_++;
    // The coordinate system is fixed for the instance here; changing system_ later affects only
    // instances played afterwards.
    instances_.emplace(handle,
                       std::make_unique<ParticleInstance>(*ours, handle, system_, glm::vec3(x, y, z)));
    return handle;
}

const ParticleInstance* ParticleManager::instance(Handle handle) const {
    const auto found = instances_.find(handle);
    return found == instances_.end() ? nullptr : found->second.get();
}

ParticleInstance* ParticleManager::live(Handle handle) {
    // Shares the const lookup. Casting const away is allowed because the instances themselves are
    // not created const.
    return const_cast<ParticleInstance*>(std::as_const(*this).instance(handle));
}

void ParticleManager::setLocation(Handle handle, float x, float y, float z) {
    if (ParticleInstance* instance = live(handle)) {
        instance->setLocation({x, y, z});
    }
}

void ParticleManager::addLocation(Handle handle, Vec3 offset) {
    if (ParticleInstance* instance = live(handle)) {
        instance->addLocation(vec(offset));
    }
}

void ParticleManager::setRotation(Handle handle, Vec3 axis, float angle) {
    ParticleInstance* instance = live(handle);
    if (instance == nullptr) {
        return;
    }
    const float length = glm::length(vec(axis));
    // An axis without a usable direction (zero, infinite or NaN) resets the rotation, since
    // dividing by its length would put NaN into the matrix.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        instance->setRotation(glm::mat4(1.0f));
        return;
    }
    // The angle is in radians. Dividing by the length makes a unit axis: (0, 0, 2) becomes (0, 0,
    // 1).
    instance->setRotation(glm::rotate(glm::mat4(1.0f), angle, vec(axis) / length));
}

void ParticleManager::setRotation(Handle handle, float x, float y, float z) {
    if (ParticleInstance* instance = live(handle)) {
        // Each glm::rotate multiplies on the right, so the matrix is Z * Y * X and a point turns
        // around x first, then y, then z.
        const glm::mat4 aroundZ = glm::rotate(glm::mat4(1.0f), z, glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::mat4 aroundY = glm::rotate(aroundZ, y, glm::vec3(0.0f, 1.0f, 0.0f));
        instance->setRotation(glm::rotate(aroundY, x, glm::vec3(1.0f, 0.0f, 0.0f)));
    }
}

void ParticleManager::setScale(Handle handle, float x, float y, float z) {
    if (ParticleInstance* instance = live(handle)) {
        instance->setScale({x, y, z});
    }
}

void ParticleManager::setShown(Handle handle, bool shown) {
    if (ParticleInstance* instance = live(handle)) {
        instance->shown = shown;
    }
}

void ParticleManager::setPaused(Handle handle, bool paused) {
    if (ParticleInstance* instance = live(handle)) {
        instance->paused = paused;
    }
}

void ParticleManager::setSpeed(Handle handle, float speed) {
    if (ParticleInstance* instance = live(handle)) {
        // Negative values and NaN become 0, at which advance() does nothing and the instance
        // stands still.
        instance->speed = speed > 0.0f ? speed : 0.0f;
    }
}

void ParticleManager::setAutoDrawing(Handle handle, bool autoDrawing) {
    if (ParticleInstance* instance = live(handle)) {
        instance->autoDrawing = autoDrawing;
    }
}

void ParticleManager::updateHandle(Handle handle, float frames) {
    ParticleInstance* instance = live(handle);
    if (instance == nullptr || instance->paused) {
        return;
    }
    instance->advance(frames * instance->speed);
    if (instance->ended()) {
        // Destroys the instance, so the pointer must not be used past this line.
        instances_.erase(handle);
    }
}

void ParticleManager::drawHandle(Handle handle) {
    const ParticleInstance* instance = live(handle);
    // autoDrawing is not asked here: an instance left out of draw() can still be drawn by its
    // handle.
    if (instance != nullptr && instance->shown) {
        drawInstance(*instance);
    }
}

void ParticleManager::draw() {
    for (const auto& [handle, instance] : instances_) {
        if (instance->shown && instance->autoDrawing) {
            drawInstance(*instance);
        }
    }
}

void ParticleManager::drawInstance(const ParticleInstance& instance) {
    const glm::mat4 transform = instance.transform();
    const glm::vec3 scale = instance.scale();
    const std::vector<ParticleEmitter>& emitters = instance.emitters();
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        const ShapeKind kind = kindOf(emitters[i].data().shape);
        // With no renderer for this kind, or one that is not a ParticleShape, this emitter is
        // skipped and the others are still drawn.
        auto* shape = dynamic_cast<ParticleShape*>(shapes_[static_cast<std::size_t>(kind)].get());
        if (shape == nullptr) {
            continue;
        }
        // Index i fits both lists because the instance's emitters and the texture slots are built
        // in the order of the effect's data. Sizes take the scale without its sign; the sign of
        // the product tells whether the transform mirrors: (-1, 1, 1) does, while (-1, -1, 1) is
        // only a half turn.
        shape->draw(EmitterDraw{emitters[i], transform, glm::vec2(std::abs(scale.x), std::abs(scale.y)),
                                scale.x * scale.y * scale.z < 0.0f, instance.effect().texture(i)});
    }
}

} // namespace platform::fx
