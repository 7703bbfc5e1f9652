/*
 * Sets up what Sera's projectiles share: the attack and defence rects, the speed, the terrain box
 * and the side she faced when firing. The rects start empty, so a shot places them with
 * placeRects() before registerBoth() offers them.
 */
#include "game/sera_skill/SeraShot.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk::sera_skill {

SeraShot::SeraShot(PlayerCharacter& owner, float px, float py, float pvx, float pvy, std::int32_t layer,
                   std::uint8_t kind, const AttackSpec& spec, std::int32_t defenceLevel)
    : Shot(*owner.scene, layer, kind), owner(owner), firedLeft(owner.facingLeft) {
    attack = vx::makeShared<AttackRect>(kind, WorldRect{}, spec, *owner.scene);
    // The defence rect gets this and the addresses of attack and intact, so the shot must stay
    // where it is in memory while that rect is in use.
    defence = vx::makeShared<DefenceRect>(this, kind, WorldRect{}, defenceLevel, &attack, &intact);
    x = px;
    y = py;
    vx = pvx;
    vy = pvy;
    width = 30.0f;
    height = 30.0f;
    collides = true;
}

SeraShot::~SeraShot() = default;

void SeraShot::placeRects(float w, float h) {
    const WorldRect box{x - w * 0.5f, y - h * 0.5f, w, h};
    attack->setRect(box);
    defence->setRect(box);
}

void SeraShot::registerBoth() {
    addDefenceRect(defence);
    addAttackRect(attack);
}

void SeraShot::showEffect(std::int32_t effect, float scale, float px, float py) {
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, owner.createEffect(effect, px, py, depth),
                                                  firedLeft, scale));
}

} // namespace tesk::sera_skill
