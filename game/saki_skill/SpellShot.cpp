/*
 * Holds what the spell shots have in common: building an attack whose power is scaled by the
 * caster, making and showing effects, and keeping one effect tied to the shot. A derived shot sets
 * up its attack, and its defence if it wants one, then calls the held-effect and registration
 * helpers from its own update and registerRects. The caster is used without a null check
 * throughout.
 */
#include "game/saki_skill/SpellShot.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk::saki_skill {

Point centreOf(const WorldRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

SpellShot::SpellShot(GameScene& scene, PlayerCharacter* owner, float px, float py, std::int32_t layer,
                     float size)
    : Shot(scene, layer, RectKind::player2), owner(owner) {
    x = px;
    y = py;
    width = size;
    height = size;
    collides = true;
}

SpellShot::~SpellShot() {
    // The playback may also be shared with an effect object in the scene, which would otherwise go
    // on showing it after the shot is gone.
    if (held) {
        held->stop();
    }
}

void SpellShot::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, held);
}

vx::SharedPtr<AttackRect> SpellShot::makeAttack(const AttackSpec& spec, AttackRect::Callback onHit,
                                                DamageType type) const {
    AttackSpec values = spec;
    // The rate is applied once, here, so a later change in her rate does not reach an attack
    // already made.
    values.power = owner->modifyDealtDamage(spec.power, static_cast<std::int32_t>(type));
    return vx::makeShared<AttackRect>(RectKind::player2, WorldRect{}, values,
                                      vx::makeShared<CollisionHistory>(*scene), std::move(onHit));
}

vx::SharedPtr<vx::game::EffectPlayback> SpellShot::playerEffect(std::int32_t id, Point at) const {
    return owner->createEffect(id, at.x, at.y, depth);
}

vx::SharedPtr<vx::game::EffectPlayback> SpellShot::playerEffect(std::int32_t id, Point at,
                                                                std::int32_t frames) const {
    auto playback = playerEffect(id, at);
    // A count of zero or less leaves the playback at its start.
    for (std::int32_t i = 0; i < frames; ++i) {
        playback->update();
    }
    return playback;
}

void SpellShot::offerStruck(const DefenceRect& struck) const {
    owner->offerTarget(struckEnemy(*scene, struck));
}

vx::SharedPtr<vx::game::EffectPlayback> SpellShot::commonEffect(std::int32_t id, Point at) const {
    return scene->createEffect(id, at.x, at.y, depth);
}

void SpellShot::show(vx::SharedPtr<vx::game::EffectPlayback> playback, float scale, bool mirror) const {
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, std::move(playback), mirror, scale));
}

void SpellShot::holdEffect(std::int32_t id) {
    held = playerEffect(id, {x, y});
}

void SpellShot::advanceHeld() {
    // A shot may call this before it has an effect: BoltShot's first update comes before
    // holdEffect.
    if (held) {
        held->update();
    }
}

void SpellShot::followHeld() {
    if (held) {
        held->setLocation(x, y, depth);
    }
}

void SpellShot::guard(std::int32_t level) {
    // Takes the addresses of attack and intact, so the defence works on the shot's own members and
    // must not be used after the shot is destroyed.
    defence = vx::makeShared<DefenceRect>(this, RectKind::player2, WorldRect{}, level, &attack, &intact);
}

void SpellShot::registerBoth(float half) {
    // Needs both guard and makeAttack to have run, as neither rect is checked. A half of 65 gives
    // a 130 by 130 square from (x - 65, y - 65).
    const WorldRect box{x - half, y - half, 2.0f * half, 2.0f * half};
    defence->setRect(box);
    attack->setRect(box);
    addDefenceRect(defence);
    addAttackRect(attack);
}

} // namespace tesk::saki_skill
