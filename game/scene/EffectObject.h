#pragma once
// The scene object that carries one playing particle effect: steps it once per frame (or more),
// queues it for drawing and dies when the effect has ended.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class EffectObject : public GameObject {
public:
    // Sets the effect's scale to (mirror ? -scale : scale, scale, scale).
    EffectObject(GameScene& scene, std::int32_t layer, bool mirror, float scale,
                 vx::SharedPtr<vx::game::EffectPlayback> playback);
    // The short forms: unmirrored at scale 1, or taken over with a mirror flag and a scale.
    EffectObject(GameScene& scene, std::int32_t layer,
                 const vx::SharedPtr<vx::game::EffectPlayback>& playback);
    EffectObject(GameScene& scene, std::int32_t layer, vx::SharedPtr<vx::game::EffectPlayback>&& playback,
                 bool mirror, float scale = 1.0f);

    // Waits out delayFrames, then advances the effect stepsPerFrame times.
    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> playback;
    std::int32_t stepsPerFrame = 1;
    std::int32_t delayFrames = 0;
};

// Queues the playback for the next 3D flush when there is one (every object that keeps a
// playback draws this way).
void drawPlayback(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::EffectPlayback>& playback);
// Rotation of a playing effect about the axis (x, y, z) by angle radians.
void setEffectRotation(const vx::SharedPtr<vx::game::EffectPlayback>& playback, float x, float y, float z,
                       float angle);

} // namespace tesk
