/*
 * Gives several blade arts their common reactions to a hit. The recipes are data to be built into
 * a rect through makeLightSlashRect(), whereas grazeHit() and offerStruck() are called with the
 * rect that was struck and act only when its kind is enemy.
 */
#include "game/saki_skill/SakiHits.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk::saki_skill {
namespace {

constexpr std::int32_t sparks2 = 23;
constexpr std::int32_t hit60 = 13; // PlayerSE
constexpr std::int32_t slashStopFrames = 2;

void showCommonEffect(const PlayerCharacter& heroine, std::int32_t effect, float x, float y) {
    GameScene& scene = *heroine.scene;
    scene.addObject(vx::makeShared<EffectObject>(
        scene, heroine.layer, scene.createEffect(effect, x, y, heroine.depth), heroine.facingLeft, 1.0f));
}

} // namespace

// Differs from lightSlashHit only in its sound.
const HitRecipe lungeHit{{{{CommonSE::hitS03a, 0.9f}}},
                         {{{CommonEffect::hit, true}, {sparks2}}},
                         HitPoint::attackCentre,
                         false,
                         0,
                         0.0f,
                         0,
                         slashStopFrames};
const HitRecipe lightSlashHit{{{{CommonSE::hit17, 0.9f}}},
                              {{{CommonEffect::hit, true}, {sparks2}}},
                              HitPoint::attackCentre,
                              false,
                              0,
                              0.0f,
                              0,
                              slashStopFrames};

vx::SharedPtr<AttackRect> makeLightSlashRect(PlayerCharacter& heroine, const RectSpec& spec,
                                             const HitRecipe& recipe) {
    return makeRecipeRect(heroine, spec, DamageType::sword, recipe);
}

void grazeHit(PlayerCharacter& heroine, const DefenceRect& struck) {
    if (struck.kind != RectKind::enemy) {
        return;
    }
    const WorldRect r = struck.rect();
    // Halfway from her position to the rect's centre: with her x at 100 and a rect at x 200 of
    // width 40, the centre is 220 and the result 160.
    const float x = (heroine.x + r.x + r.w * 0.5f) * 0.5f;
    const float y = (heroine.y + r.y + r.h * 0.5f) * 0.5f;
    heroine.playSE(hit60, 0.9f);
    showCommonEffect(heroine, CommonEffect::hit, x, y);
    // Assigned, not added, so it replaces a count that is still running, even a longer one.
    heroine.physicsOffFrames = 1;
    heroine.scene->shakeScreen(8.0f, 2);
    heroine.offerTarget(struckEnemy(*heroine.scene, struck));
}

// Makes the same target offer as grazeHit(), without the sound, effect, stop or shake.
void offerStruck(PlayerCharacter& heroine, const DefenceRect& struck) {
    if (struck.kind == RectKind::enemy) {
        heroine.offerTarget(struckEnemy(*heroine.scene, struck));
    }
}

} // namespace tesk::saki_skill
