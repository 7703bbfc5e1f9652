#pragma once
// The departing picture of the outgoing heroine of a swap: one cell of her sprite sheet that
// rises, narrows, stretches and fades over 30 frames.
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class PlayerCharacter;

class SwapEffect final : public GameObject {
public:
    static constexpr std::int32_t lifeFrames = 30;

    explicit SwapEffect(PlayerCharacter& heroine);

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // Half sizes of the quad for a cell of (w, h), and its alpha of 255.
    float halfWidth(float w) const;
    float halfHeight(float h) const;
    std::int32_t alpha() const;

    PlayerCharacter* heroine; // borrowed
    std::int32_t frame = 0;
    float x;
    float y;
};

} // namespace tesk
