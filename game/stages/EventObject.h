#pragma once
// A trigger over an x range (any layer): the current heroine standing on the ground inside it
// starts an event scene once; in the air she first falls without control. While her partner is
// down she is pushed back out with the page that both heroines are needed.
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class PlayerCharacter;

class EventObject final : public GameObject {
public:
    static constexpr std::int32_t bothNeededPage = 11;

    EventObject(GameScene& scene, std::int32_t eventId, std::int32_t xMin, std::int32_t xMax,
                std::int32_t layer);

    void step() override;
    void draw(vx::game::Graphics3D& /*graphics*/) override {}

    std::int32_t eventId;
    float xMin, xMax;
};

// The fall without control that ends when she lands, as stages give it before they act on her.
void startEventFall(PlayerCharacter& heroine);

} // namespace tesk
