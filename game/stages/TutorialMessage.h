#pragma once
// A tutorial page placed along the way: while the current heroine is on its layer within 200
// pixels of its x, the scene shows the page (-1 hides it). It never clears itself; where two are
// in range the one placed later wins, as listeners run in list order.
#include "game/scene/GameFrameListener.h"

#include <cstdint>

namespace tesk {

class TutorialMessage final : public GameFrameListener {
public:
    static constexpr float range = 200.0f;

    TutorialMessage(GameScene& scene, std::int32_t x, std::int32_t layer, std::int32_t messageId)
        : GameFrameListener(scene), x(static_cast<float>(x)), layer(layer), messageId(messageId) {}

    void onFrame() override;

    float x;
    std::int32_t layer;
    std::int32_t messageId;
};

} // namespace tesk
