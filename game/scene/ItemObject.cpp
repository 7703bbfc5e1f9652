/*
 * Plays an item's effect in the world and hands the item over once the player comes near. The
 * first step creates the effect, and later steps test the distance and advance it. A pickup spawns
 * a separate effect object, gives the item and clears alive.
 */
#include "game/scene/ItemObject.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/ItemPickup.h"
#include "game/scene/Stage.h"

namespace tesk {

ItemObject::ItemObject(GameScene& scene, float x, float y, std::int32_t layer, std::int32_t itemId)
    : GameObject(scene, layer), x(x), y(y), itemId(itemId) {}

void ItemObject::step() {
    // Runs before the pickup test because pickUp() places its own effect at the depth found here.
    if (!playback) {
        depth = scene->getStage()->getLayerDepth(layer);
        playback = createEffect(CommonEffect::item, x, y, depth);
    }
    const vx::SharedPtr<PlayerCharacter> player = scene->getPlayer();
    if (player->layer == layer && inPickupRange(player->x - x, player->y - y)) {
        pickUp();
    }
    playback->update();
}

void ItemObject::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, playback);
}

void ItemObject::pickUp() {
    scene->addObject(
        vx::makeShared<EffectObject>(*scene, layer, createEffect(CommonEffect::getItem, x, y, depth)));
    // The inventory is consulted before the item is added, so a first piece of equipment is still
    // given as itself.
    scene->obtainItem(pickedUpItemId(itemId, scene->inventory));
    playSE(CommonSE::power22, 1.0f);
    alive = false;
}

} // namespace tesk
