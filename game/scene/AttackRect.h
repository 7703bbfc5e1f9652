#pragma once
// One attack rectangle of a frame's hit pass, with what a hit does to the defender and a memory
// of whom it hit. The attacker may rewrite the rectangle, reaction, knock-back and active flag
// before each registration.
#include "engine/core/SharedPtr.h"
#include "game/scene/LocalRect.h"

#include <cstdint>
#include <functional>

namespace tesk {

class CollisionHistory;
class DefenceRect;
class GameScene;

// Rectangle kinds: the side a rectangle belongs to.
namespace RectKind {
inline constexpr std::uint8_t player = 0;
inline constexpr std::uint8_t player2 = 1;
inline constexpr std::uint8_t enemy = 2;
inline constexpr std::uint8_t enemyEvadable = 3; // missed by a dashing heroine
inline constexpr std::uint8_t neutral = 4;
inline constexpr std::uint8_t neutralEvadable = 5;
} // namespace RectKind

// The values an attack gives the defender.
struct AttackSpec {
    std::uint8_t reactionType = 0; // 1 stagger, 2 launch, 3 launch with a wall bounce, 4 bind
    std::int32_t power = 0;        // damage at 100 percent; below 0 the hit is ignored
    std::int32_t armourDamage = 0;
    std::int32_t rateDrop = 0;  // percentage points off the defender's combo rate
    std::int32_t rateFloor = 0; // lowest rate the attack uses
    std::int32_t level = 0;     // reaches defences of this level and below
    std::int32_t stunFrames = 0;
    std::int32_t comboFrames = 0;
    float knockX = 0.0f;
    float knockY = 0.0f;
};

class AttackRect {
public:
    using Callback = std::function<void(const DefenceRect&)>;

    // With a new empty history for the scene; an empty callback does nothing.
    AttackRect(std::uint8_t kind, float x, float y, float w, float h, std::uint8_t reactionType,
               std::int32_t power, std::int32_t armourDamage, std::int32_t rateDrop, std::int32_t rateFloor,
               std::int32_t level, std::int32_t stunFrames, std::int32_t comboFrames, float knockX,
               float knockY, GameScene& scene, Callback onHit = {});
    // Sharing one history among the rectangles of one attack.
    AttackRect(std::uint8_t kind, float x, float y, float w, float h, std::uint8_t reactionType,
               std::int32_t power, std::int32_t armourDamage, std::int32_t rateDrop, std::int32_t rateFloor,
               std::int32_t level, std::int32_t stunFrames, std::int32_t comboFrames, float knockX,
               float knockY, vx::SharedPtr<CollisionHistory> history, Callback onHit = {});
    // The same from a rectangle and a row of values.
    AttackRect(std::uint8_t kind, const WorldRect& rect, const AttackSpec& spec, GameScene& scene,
               Callback onHit = {});
    AttackRect(std::uint8_t kind, const WorldRect& rect, const AttackSpec& spec,
               vx::SharedPtr<CollisionHistory> history, Callback onHit = {});

    const vx::SharedPtr<CollisionHistory>& getCollisionHistory() const { return history; }
    WorldRect rect() const { return {x, y, w, h}; }
    void setRect(const WorldRect& rect);
    void setSpec(const AttackSpec& spec);
    AttackSpec spec() const;

    std::uint8_t kind;
    bool active = true;
    float x, y, w, h; // lower-left corner and size, world units
    std::uint8_t reactionType;
    std::int32_t power;
    std::int32_t armourDamage;
    std::int32_t rateDrop;
    std::int32_t rateFloor;
    std::int32_t level;
    std::int32_t stunFrames;
    std::int32_t comboFrames;
    float knockX;
    float knockY;
    vx::SharedPtr<CollisionHistory> history;
    Callback onHit;
};

} // namespace tesk
