/*
 * Raises a strike near the heroine and lets it hit, be broken or expire. castGroundStrike adds the
 * strike to the scene, after which it runs by its own frame count: update ages it and reopens it
 * for further hits, registerRects places one moving band for both hitting and being hit, and a hit
 * on a heroine's body leads to strikeBurst.
 */
#include "game/enemies/GroundStrike.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpell.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk {
namespace {

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back towards
// the caster when it faces right.
constexpr AttackSpec strikeSpec{2, 30, 24, 10, 80, 10, 8, 30, -16.0f, 6.0f};
constexpr std::int32_t breakLevel = 10; // heroine attacks from this level on break it
constexpr float dropSpeed = -800.0f;    // lands on the terrain below in its first move
constexpr float boxSize = 30.0f;
constexpr float bandOffset = 90.0f;
constexpr float bandWidth = 180.0f;
constexpr float bandHeight = 120.0f;
constexpr float raiseVolume = 0.8f;
constexpr float hitVolume = 0.9f;
constexpr float hitEffectScale = 1.2f;
constexpr float shakeAmplitude = 12.0f;
constexpr std::int32_t shakeFrames = 4;

constexpr std::int32_t castStrikeFrame = 8;
constexpr std::int32_t castEndFrame = 60;
constexpr float beyondHeroine = 40.0f;

} // namespace

GroundStrike::GroundStrike(GameScene& scene, Enemy& caster, float px, float py, std::int32_t layer)
    : Shot(scene, layer, RectKind::enemyEvadable), caster(&caster) {
    // Both rectangles start empty because registerRects gives them the band of the current frame
    // before it hands them on.
    attackRect =
        vx::makeShared<AttackRect>(RectKind::enemyEvadable, WorldRect{}, facingSpec(strikeSpec, caster),
                                   scene, [this](const DefenceRect& target) { onHit(target); });
    // Takes the address of intact, the flag that makes update end the strike early once it is
    // false.
    defenceRect = vx::makeShared<DefenceRect>(this, RectKind::enemyEvadable, WorldRect{}, breakLevel,
                                              &attackRect, &intact);
    x = px;
    y = py;
    vx = 0.0f;
    vy = dropSpeed;
    width = boxSize;
    height = boxSize;
    collides = true;
    facingLeft = caster.facingLeft;
    playSE(CommonSE::sha04, raiseVolume);
    effect = createEffect(CommonEffect::alRock, x, y, depth);
}

void GroundStrike::update() {
    ++frame;
    if (frame == 1) {
        // Goes on the caster's layer and is mirrored against the strike's facing; update reads
        // caster only here, in frame 1.
        scene->addObject(vx::makeShared<EffectObject>(*scene, caster->layer, !facingLeft, 1.0f, effect));
    }
    if (floorNormalY > Enemy::groundNormal) {
        vx = -0.0f;
    }
    if (effect) {
        effect->setLocation(x, y, depth);
    }
    // Counted from the strike's start, not from a hit: the history empties in frames 12, 24, 36
    // and so on, so a heroine first hit in frame 11 can be hit again from frame 12.
    if (frame % rehitFrames == 0) {
        attackRect->getCollisionHistory()->clear();
    }
    if (frame == lifeFrames || !intact) {
        alive = false;
    }
}

WorldRect GroundStrike::band() const {
    // From x 500 in frame 10 the shift is 60: facing left the band is centred on 560, facing right
    // on 440. The shift is worked out afresh from frame and leaves x as it is.
    const float shift = slide * static_cast<float>(frame);
    return {(facingLeft ? x + shift : x - shift) - bandOffset, y, bandWidth, bandHeight};
}

void GroundStrike::registerRects() {
    const WorldRect rect = band();
    attackRect->setRect(rect);
    defenceRect->setRect(rect);
    if (layer == scene->activeLayer) {
        scene->hitManager().addDefenceRect(defenceRect);
    }
    // Before frame 3 only the defence is registered, so the strike can be broken before it can
    // hurt.
    if (frame >= firstAttackFrame) {
        addAttackRect(attackRect);
    }
}

void GroundStrike::onHit(const DefenceRect& target) {
    if (target.kind == RectKind::player) {
        strikeBurst(*this, target, CommonEffect::hitNormal);
    }
}

void strikeBurst(Shot& shot, const DefenceRect& target, std::int32_t effect) {
    GameScene& scene = *shot.scene;
    const float cx = target.x + target.w / 2.0f;
    const float cy = target.y + target.h / 2.0f;
    auto burst = shot.createEffect(effect, cx, cy, shot.depth);
    scene.shakeScreen(shakeAmplitude, shakeFrames);
    scene.addObject(
        vx::makeShared<EffectObject>(scene, shot.layer, std::move(burst), shot.facingLeft, hitEffectScale));
    shot.playSE(CommonSE::fire01b, hitVolume);
}

void castGroundStrike(Enemy& caster, std::int32_t frame) {
    if (frame == castStrikeFrame) {
        GameScene& scene = *caster.scene;
        const PlayerCharacter& heroine = *scene.getPlayer();
        // With the caster facing left and the heroine at 400, the strike is placed at 360 and its
        // band slides right by 6 a frame, so its centre passes her in frame 7.
        const float sx = caster.facingLeft ? heroine.x - beyondHeroine : heroine.x + beyondHeroine;
        scene.addShot(vx::makeShared<GroundStrike>(scene, caster, sx, heroine.y, caster.layer));
    }
    holdCaster(caster, frame);
    if (frame >= castEndFrame) {
        caster.endSkill();
    }
}

} // namespace tesk
