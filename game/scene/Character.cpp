/*
 * Advances one character's velocity for the frame and routes its rectangles, coordinates and
 * sprites. Damping and gravity change the velocity first, then the subclass's update() can
 * override it, and the friction amount comes last so that it reflects what update() left behind.
 * Nothing here changes x or y.
 */
#include "game/scene/Character.h"

#include "game/scene/GameScene.h"
#include "game/scene/SpriteDrawing.h"
#include "game/scene/Stage.h"

#include <cmath>

namespace tesk {

void Character::step() {
    if (std::isnan(depth)) {
        depth = scene->getStage()->getLayerDepth(layer);
    }
    if (physicsOffFrames <= 0) {
        vx *= 1.0f - dampingX;
        // Starting at rest with the default values, vy becomes -0.75, then -1.4925, and approaches
        // -75, where 1% damping cancels gravity.
        vy = vy * (1.0f - dampingY) - gravity;
    }
    update();
    // Tested again because update() may have changed physicsOffFrames.
    if (physicsOffFrames <= 0 && terrainFriction) {
        updateFrictionAmount();
    }
}

void Character::updateFrictionAmount() {
    frictionAmount = 0.0f;
    if (gravity > 0.0f && floorFriction > 0.0f) {
        frictionAmount = floorFriction * gravity;
    }
    // Wall friction adds to floor friction; the sign of pushX picks the wall, and its size acts as
    // the pressing force.
    if (pushX > 0.0f && rightWallFriction > 0.0f) {
        frictionAmount += rightWallFriction * pushX;
    } else if (pushX < 0.0f && leftWallFriction > 0.0f) {
        frictionAmount += leftWallFriction * -pushX;
    }
}

void Character::addAttackRect(const vx::SharedPtr<AttackRect>& rect) {
    if (layer == scene->activeLayer) {
        scene->hitManager().addAttackRect(rect);
    }
}

void Character::addDefenceRect(const vx::SharedPtr<DefenceRect>& rect) {
    if (layer == scene->activeLayer) {
        scene->hitManager().addDefenceRect(rect);
    }
}

LocalVector Character::toLocal(float px, float py) const {
    const float dx = px - x;
    // Positive x means in front: facing left at x = 100, the point 90 gives 10.
    return {this, facingLeft ? -dx : dx, py - y};
}

LocalVector Character::getLocalVelocity() const {
    return {this, facingLeft ? -vx : vx, vy};
}

void Character::drawSprite(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                           bool flip) const {
    drawSpriteQuad(graphics, image, x, y, depth, flip);
}

void Character::drawSpriteAt(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                             float px, float py) const {
    drawSpriteQuad(graphics, image, px, py, depth, facingLeft);
}

void Character::drawSpriteRelativeTo(vx::game::Graphics3D& graphics,
                                     const vx::SharedPtr<vx::game::Image>& image, const Character& other,
                                     float dx, float dy, bool flip) const {
    const LocalVector offset{&other, dx, dy};
    const glm::vec2 at = offset.toWorld();
    // Position comes from other, but depth stays this character's own.
    drawSpriteQuad(graphics, image, at.x, at.y, depth, flip);
}

} // namespace tesk
