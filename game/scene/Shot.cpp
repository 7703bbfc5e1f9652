/*
 * Builds a shot by overwriting the motion, collision and box fields Character set up; the scene
 * must already have its stage.
 */
#include "game/scene/Shot.h"

#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"

namespace tesk {

Shot::Shot(GameScene& scene, std::int32_t layer, std::uint8_t kind) : Character(scene, layer), kind(kind) {
    dampingX = 0.0f;
    dampingY = 0.0f;
    gravity = 0.0f;
    terrainFriction = false;
    collides = false;
    width = 0.0f;
    height = 0.0f;
    depth = scene.getStage()->getLayerDepth(layer);
}

} // namespace tesk
