#include "game/stages/StageOverlay.h"

#include "game/scene/EffectObject.h"

namespace tesk {

void StageOverlay::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, *effect_);
}

} // namespace tesk
