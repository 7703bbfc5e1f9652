#pragma once
// One defence rectangle (hurt box) of a frame's hit pass and what a hit on it does.
#include "engine/core/SharedPtr.h"
#include "game/scene/LocalRect.h"

#include <cstdint>
#include <functional>

namespace tesk {

class AttackRect;
class Character;

class DefenceRect {
public:
    using Callback = std::function<void(const AttackRect&)>;

    DefenceRect(Character* owner, std::uint8_t kind, float x, float y, float w, float h, std::int32_t level,
                Callback onHit = {});
    DefenceRect(Character* owner, std::uint8_t kind, const WorldRect& rect, std::int32_t level,
                Callback onHit = {});
    // A shot's defence: any hit switches the shot's attack off (when it has one) and clears its
    // intact flag. Both live in the shot, which outlives the frame's pass.
    DefenceRect(Character* owner, std::uint8_t kind, const WorldRect& rect, std::int32_t level,
                vx::SharedPtr<AttackRect>* shotAttack, bool* shotIntact);

    WorldRect rect() const { return {x, y, w, h}; }
    void setRect(const WorldRect& rect);

    std::uint8_t kind;
    bool active = true;
    float x, y, w, h;
    std::int32_t level; // reached by attacks of this level and above
    Character* owner;   // borrowed
    Callback onHit;
};

} // namespace tesk
