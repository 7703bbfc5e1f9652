/*
 * Watches the heroine's distance on every step and saves the game when she comes close. Two
 * distances and the armed flag keep one visit from saving repeatedly: the near one triggers, the
 * far one arms the point again.
 */
#include "game/stages/SaveObject.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"

#include <iostream>

namespace tesk {

void SaveObject::step() {
    // Kyoten adds this object from its own constructor, so asking the scene's stage for the layer
    // depth waits until the first step.
    if (!idleEffect) {
        depth = scene->getStage()->getLayerDepth(layer);
        idleEffect = createEffect(CommonEffect::savePoint, x, y, depth);
    }
    const vx::SharedPtr<PlayerCharacter> heroine = scene->getPlayer();
    const float dx = heroine->x - x;
    const float dy = heroine->y - y;
    // Squares are compared, which spares the root. With dx 60 and dy 80 the sum is exactly 10000,
    // which is not yet near enough.
    const float distanceSquared = dx * dx + dy * dy;
    if (armed && heroine->layer == layer && distanceSquared < saveDistanceSquared) {
        save();
    }
    if (distanceSquared > rearmDistanceSquared) {
        armed = true;
    }
    idleEffect->update();
}

void SaveObject::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, idleEffect);
}

void SaveObject::save() {
    // Saving comes first, so a failure never looks like a save.
    if (!scene->saveGame()) {
        std::cerr << "save point: the game could not be saved\n";
        return;
    }
    playSE(CommonSE::save, 1.0f);
    scene->addObject(
        vx::makeShared<EffectObject>(*scene, layer, createEffect(CommonEffect::saved, x, y + 150.0f, depth)));
    armed = false;
}

} // namespace tesk
