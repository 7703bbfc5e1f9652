#pragma once
// A moving box with velocity, damping, gravity, terrain contact and friction: base of everything
// that meets the terrain or takes part in the hit pass. The terrain fields and the sweep come
// from TerrainBody; the scene moves the character after every object has stepped.
#include "engine/core/EnableSharedFromThis.h"
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"
#include "game/scene/LocalVector.h"
#include "game/scene/TerrainBody.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class AttackRect;
class DefenceRect;

class Character : public GameObject, public vx::EnableSharedFromThis<Character>, public TerrainBody {
public:
    Character(GameScene& scene, std::int32_t layer) : GameObject(scene, layer) {}

    // Depth from the stage when unset, damping and gravity, update, then the friction amount for
    // the move that follows.
    void step() override;
    // The character's own logic of the frame.
    virtual void update() = 0;
    // This frame's attack and defence rectangles, after the terrain move.
    virtual void registerRects() = 0;

    // Enter this frame's hit pass only while the character is on the scene's active layer.
    void addAttackRect(const vx::SharedPtr<AttackRect>& rect);
    void addDefenceRect(const vx::SharedPtr<DefenceRect>& rect);

    glm::vec3 getPosition3D() const { return {x, y, depth}; }
    // (px, py) - (x, y), x negated when facing left.
    LocalVector toLocal(float px, float py) const;
    LocalVector getLocalVelocity() const;

    // Sprite quads at the character's depth.
    void drawSprite(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                    bool flip) const;
    // Flipped by the facing.
    void drawSpriteAt(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image, float px,
                      float py) const;
    // At other's position plus (dx, dy), dx mirrored when other faces left.
    void drawSpriteRelativeTo(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                              const Character& other, float dx, float dy, bool flip) const;

    // The frame's friction amount from the contacts of the last move, gravity and pushX.
    void updateFrictionAmount();

    float depth = std::numeric_limits<float>::quiet_NaN(); // NaN: the layer's depth on the next step
    bool facingLeft = false;
    std::int32_t physicsOffFrames = 0; // above 0: no damping, gravity, friction or terrain move
    float dampingX = 0.04f;            // share of vx removed per step
    float dampingY = 0.01f;
    float gravity = 0.75f;
};

} // namespace tesk
