#include "game/scene/StopEffect.h"

#include "engine/core/MakeShared.h"
#include "game/scene/GameScene.h"

namespace tesk {

void StopEffect::spawn(std::int32_t frames, GameScene& scene) {
    scene.addFrameListener(vx::makeShared<StopEffect>(scene, 1, frames));
}

void StopEffect::onFrame() {
    ++counter;
    // At or past the delay, so a delay below 1 fires at once instead of never.
    if (counter >= delay) {
        scene->requestStop(frames);
        alive = false;
    }
}

} // namespace tesk
