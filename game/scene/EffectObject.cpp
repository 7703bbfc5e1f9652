/*
 * Ties a particle playback to the life of a scene object. Both short constructors delegate to the
 * full one, which applies the scale; step() then advances the playback until it no longer exists
 * and marks the object dead.
 */
#include "game/scene/EffectObject.h"

#include "engine/game/EffectManager.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/Graphics3D.h"

#include <utility>

namespace tesk {

EffectObject::EffectObject(GameScene& scene, std::int32_t layer, bool mirror, float scale,
                           vx::SharedPtr<vx::game::EffectPlayback> playback)
    : GameObject(scene, layer), playback(std::move(playback)) {
    // The member is named through this because the parameter of the same name has already been
    // moved from and is empty.
    if (this->playback) {
        this->playback->setScale(mirror ? -scale : scale, scale, scale);
    }
}

EffectObject::EffectObject(GameScene& scene, std::int32_t layer,
                           const vx::SharedPtr<vx::game::EffectPlayback>& playback)
    : EffectObject(scene, layer, false, 1.0f, playback) {}

EffectObject::EffectObject(GameScene& scene, std::int32_t layer,
                           vx::SharedPtr<vx::game::EffectPlayback>&& playback, bool mirror, float scale)
    : EffectObject(scene, layer, mirror, scale, std::move(playback)) {}

void EffectObject::step() {
    // With delayFrames at 2, two steps pass without an update and the third advances the effect.
    if (delayFrames > 0) {
        --delayFrames;
        return;
    }
    if (!playback) {
        alive = false;
        return;
    }
    playback->update();
    // Extra updates close and reopen the runtime's update bracket of the pass around them.
    for (std::int32_t i = 1; i < stepsPerFrame; ++i) {
        vx::game::EffectManager& manager = vx::game::EffectManager::instance();
        manager.endUpdate();
        playback->update();
        manager.beginUpdate();
    }
    // Checked after the extra updates, so an effect that ends during any of them removes its
    // object in the same step.
    if (!playback->exists()) {
        alive = false;
    }
}

void EffectObject::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, playback);
}

void drawPlayback(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::EffectPlayback>& playback) {
    if (playback) {
        graphics.drawEffect(playback);
    }
}

void setEffectRotation(const vx::SharedPtr<vx::game::EffectPlayback>& playback, float x, float y, float z,
                       float angle) {
    // Unlike drawPlayback, this needs a non-null playback.
    playback->setRotation(glm::vec3(x, y, z), angle);
}

} // namespace tesk
