#pragma once
// A floating damage number: slanted digits with a shadow that pop in, rise and drift for 30
// frames, then sink back and fade out; it lives exactly 60 steps.
#include "game/scene/GameObject.h"

#include <array>
#include <cstdint>

namespace tesk {

class DamageEffect final : public GameObject {
public:
    static constexpr std::int32_t lifeFrames = 60;

    // colour is ARGB; a negative amount shows as 0.
    DamageEffect(GameScene& scene, std::int32_t amount, float x, float y, float z, std::uint32_t colour,
                 std::int32_t layer);

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // Drawing values of the current age.
    float popFactor() const;
    float digitScale() const;
    std::uint32_t fadedColour() const;

    std::int32_t amount;
    std::array<std::int32_t, 10> digits{}; // least significant first
    std::int32_t digitCount = 0;
    float x, y, z;
    std::uint32_t colour;
    std::int32_t age = 0;
};

} // namespace tesk
