/*
 * Ends itself on the first step that finds the weakly held effect gone, and locks the effect for
 * the length of each draw.
 */
#include "game/stages/StageOverlay.h"

#include "game/scene/EffectObject.h"

namespace tesk {

void StageOverlay::step() {
    if (!effect_.lock()) {
        alive = false;
    }
}

void StageOverlay::draw(vx::game::Graphics3D& graphics) {
    if (const vx::SharedPtr<vx::game::EffectPlayback> effect = effect_.lock()) {
        drawPlayback(graphics, effect);
    }
}

} // namespace tesk
