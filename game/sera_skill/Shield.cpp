/*
 * Runs a held ring attack whose state is a frame count, a release frame and one attack rect. The
 * constructor pays the opening cost and hooks the hit, which derives the knock-back from where the
 * enemy stands. After that update pays, pulses and looks for the release, while registerRects
 * offers the rect up to that frame. The release writes endFrame, and the pulses, the rect, the
 * cancel window and the ending are all measured from it.
 */
#include "game/sera_skill/Shield.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/SeraBasicAttacks.h"

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 15;
// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back by level},
// box, first frame (the last is the release)
constexpr RectSpec ringRect{0, {1, 10, 1, 7, 60, 14, 5, 20, 28.0f, 10.0f}, {-120, 120, -120, 120}, 4, 10000};
constexpr std::int32_t pulsePeriod = 3, soundPeriod = 9;
constexpr std::int32_t holdFrom = 20; // SP per pulse and the slow sink from here
constexpr std::int32_t releaseFrom = 18;
constexpr std::int32_t afterglow = 18;
constexpr std::int32_t bodyFrame = 6;
constexpr std::int32_t forgetAfter = 6;
constexpr float holdGravity = 0.05f;

namespace fx {
constexpr std::int32_t ring = 106, light = 107, release = 108, photonHit = 97;
} // namespace fx
namespace se {
constexpr std::int32_t pulse = 16, hit = 18;
} // namespace se

constexpr HitRecipe ringHit{
    {}, {{{fx::photonHit}, {CommonEffect::hit04, true}}}, HitPoint::midpoint, false, 0, 4.0f, 2};

RectSpec levelled(std::int32_t level) {
    RectSpec spec = ringRect;
    spec.attack.knockX = static_cast<float>(3 * level + 28);
    spec.attack.knockY = static_cast<float>(level + 10);
    return spec;
}

} // namespace

Shield::Shield(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner) {
    paySp(owner, spCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(64, false, 1.0f, 0.0f);
    rect = makeArtRect(owner, levelled(level), DamageType::holy, {});
    // The callback takes a plain pointer because the rect itself holds it; a shared pointer would
    // keep the rect alive through itself. An enemy centred 80 to her right gets a knockX of 10,
    // one 80 to her left gets -10.
    rect->onHit = [&owner, attack = rect.get()](const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        // Thrown outwards before the hit applies, the harder the farther from her centre.
        attack->knockX = (centreOf(struck.rect()).x - centreOf(attack->rect()).x) * 0.125f;
        attack->knockY = 10.0f;
        owner.playSE(se::hit, 0.9f);
        runHitRecipe(owner, ringHit, *attack, struck);
    };
}

void Shield::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // True until the release, as endFrame starts at 10000. The release frame still pulses and
    // pays, since the release is tested further down.
    const bool holding = frame <= endFrame;
    if (holding && frame % pulsePeriod == 0) {
        h.addEffectObject(fx::ring);
        h.addEffectObject(fx::light);
        if (frame % soundPeriod == 0) {
            h.playSE(se::pulse, 0.6f);
        }
        // The first payment falls on frame 21, the next on 24.
        if (frame > holdFrom) {
            paySp(h, 1);
        }
    }
    if (frame >= releaseFrom && !released && !held(HoldKey::arts)) {
        h.addEffectObject(fx::release, 0.8f);
        endFrame = frame;
        released = true;
    }
    rect->getCollisionHistory()->forgetOlderThan(forgetAfter);
    if (frame <= holdFrom) {
        h.vx = 0.0f;
        h.vy = 0.0f;
    }
    if (frame >= holdFrom && frame <= endFrame) {
        h.gravity = holdGravity;
    }
    // Shut while she holds, because endFrame is still far off; it opens on the release frame
    // itself.
    if (cancelFrom(endFrame)) {
        return;
    }
    // A gauge of exactly 0 keeps the ring up. Below 0 the action ends from frame 20 on, even in
    // the middle of the afterglow.
    if (frame >= endFrame + afterglow || (frame >= holdFrom && h.gauge < 0)) {
        h.clearAction();
    }
}

// Her body is registered from frame 6 only, while the ring already strikes from frame 4.
void Shield::registerRects() {
    PlayerCharacter& h = heroine();
    if (frame >= bodyFrame) {
        h.addBodyRect();
    }
    if (frame >= ringRect.firstFrame && frame <= endFrame) {
        rect->setRect(placeBox(h, ringRect.box));
        h.addAttackRect(rect);
    }
}

void Shield::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
}

} // namespace tesk::sera_skill
