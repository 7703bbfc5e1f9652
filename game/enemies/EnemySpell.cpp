/*
 * Keeps a caster and up to two effects in place while a chant counts up, then gives the caster the
 * follow-up skill. Updating and destruction both ask cast() whether the chant was finished, so the
 * frame count also decides if the second effect may play on.
 */
#include "game/enemies/EnemySpell.h"

#include "game/enemies/Enemy.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk {
namespace {

constexpr float effectScale = 0.8f;
constexpr float chargeRise = -70.0f; // the charge effect's shift from the caster's centre
constexpr float airborneNormal = 0.5f;

} // namespace

EnemySpell::EnemySpell(Enemy& owner, std::int32_t castFrames,
                       vx::SharedPtr<vx::game::EffectPlayback> chargeEffect,
                       vx::SharedPtr<vx::game::EffectPlayback> secondEffect,
                       vx::SharedPtr<EnemySkill> followUp)
    : EnemySkill(owner), castFrames(castFrames), chargeEffect(std::move(chargeEffect)),
      secondEffect(std::move(secondEffect)), followUp(std::move(followUp)) {}

EnemySpell::~EnemySpell() {
    // The charge effect belongs to the chant alone and stops however the chant ends.
    if (chargeEffect) {
        chargeEffect->stop();
    }
    // Cut short after the second effect showed: it would otherwise play on without a cast.
    if (secondEffect && !cast()) {
        secondEffect->stop();
    }
}

void EnemySpell::updateChant() {
    ++frame;
    if (frame == 1) {
        show(chargeEffect);
    }
    Enemy& caster = *owner;
    holdCaster(caster, frame);
    if (chargeEffect) {
        chargeEffect->setLocation(caster.x, caster.y, caster.depth);
        chargeEffect->addLocation(0.0f, chargeRise, 0.0f);
    }
    if (secondEffect) {
        secondEffect->setLocation(caster.x, caster.y, caster.depth);
    }
    // With castFrames 60 this is frame 48, and the cast comes in frame 68. At castFrames 12 or
    // less no frame matches, as the count starts at 1, and the second effect is not shown.
    if (frame - leadFrames == castFrames - secondEffectLead) {
        show(secondEffect);
    }
    if (cast()) {
        caster.setSkill(followUp);
    }
}

void holdCaster(Enemy& caster, std::int32_t frame) {
    caster.vx = -0.0f;
    caster.vy = 0.0f;
    // Comes after the zeroing, so a caster without floor rises in the frames up to 6 and has its
    // fall cancelled in the later ones.
    if (frame <= EnemySpell::riseFrames && caster.floorNormalY <= airborneNormal) {
        caster.vy = 1.0f;
    }
}

void EnemySpell::show(const vx::SharedPtr<vx::game::EffectPlayback>& effect) const {
    if (effect) {
        owner->scene->addObject(vx::makeShared<EffectObject>(*owner->scene, owner->layer, owner->facingLeft,
                                                             effectScale, effect));
    }
}

} // namespace tesk
