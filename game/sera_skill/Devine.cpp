/*
 * Plays a long stationary beam attack whose timing, shape and power are all functions of the frame
 * counter. The constructor pays the cost and sets up the rect, the beam playback, the darkening,
 * the time stop and the cut-in. From then on update() moves, scales and advances the beam itself,
 * because the playback is held and drawn by this action and not handed to the scene.
 * registerRects() puts the rect out only on the frames beamFrame() picks, with the box from
 * beamBox(). The three static functions use no instance state.
 */
#include "game/sera_skill/Devine.h"

#include "game/player/ArtRect.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerSpell.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 100;
// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}; the box
// and power follow the frame.
constexpr RectSpec beamRect{0, {3, 85, 5, 7, 90, 14, 16, 26, 40.0f, 15.0f}, {}, 30, 145};
// Within the active range of 30 to 145 the strikes fall on frames 30, 39, 48 and so on up to 138,
// thirteen in all.
constexpr std::int32_t beamPeriod = 9, beamPhase = 3;
// Must stay below beamPeriod: a hit is forgotten in time for the strike nine frames later, so the
// same target can be struck again.
constexpr std::int32_t forgetAfter = 8;
constexpr std::int32_t ringFrame = 23; // ring, flash, and the beam starts to play
constexpr std::int32_t thinFrom = 136;
// One frame past the last active frame of beamRect, so a cancel cannot cut off a strike.
constexpr std::int32_t cancelFrame = 146;
constexpr std::int32_t endFrame = 175;
constexpr std::int32_t exemptFrames = 16;
constexpr std::int32_t darkLength = 145, darkPeak = 191;
constexpr std::int32_t flashFrames = 12;
constexpr float beamAhead = 60.0f;

namespace fx {
constexpr std::int32_t beam = 82, ring = 83, back = 84, lightHit = 89, smashHit = 27, cutIn = 111;
} // namespace fx
namespace se {
constexpr std::int32_t ring = 17;
} // namespace se

constexpr HitRecipe beamHit{{{{CommonSE::hitS11a, 0.9f}}},
                            {{{fx::lightHit}, {fx::smashHit}}},
                            HitPoint::struckCentre,
                            false,
                            0,
                            33.0f,
                            6,
                            0,
                            false};

void darken(GameScene& scene) {
    const Darkening& d = scene.darkening;
    // With 6 or more frames left the running darkening is kept; with 5 or fewer it is replaced, so
    // the screen does not brighten in the middle of the art.
    if (d.kind > 0 && d.duration - d.elapsed > 5) {
        return; // a stronger darkening keeps running
    }
    scene.startDarkening(darkLength, darkPeak);
}

} // namespace

bool Devine::beamFrame(std::int32_t frame) {
    return beamRect.activeAt(frame) && frame % beamPeriod == beamPhase;
}

// Height and width grow together and are full from frame 50. Frame 30 gives g 0.6 and w 240, so
// the box is {-20, -108, 240, 216}; the full box is 1020 by 360. The width is positive only after
// frame 24, which holds on every frame beamFrame() accepts.
WorldRect Devine::beamBox(std::int32_t frame) {
    const float f = static_cast<float>(frame);
    const float g = std::min(0.02f * f, 1.0f);
    const float w = std::min(40.0f * f - 960.0f, 1020.0f);
    return {-20.0f, -180.0f * g, w, 360.0f * g};
}

std::array<float, 3> Devine::beamScale(std::int32_t frame, bool facingLeft) {
    const float sx = facingLeft ? -1.0f : 1.0f;
    if (frame < thinFrom) {
        return {sx, 1.0f, 1.0f};
    }
    // Counts from the frame before thinFrom, so frame 136 already gives 0.96; zero is reached at
    // frame 160 and held there. The x scale keeps its full length, as only the thickness shrinks.
    const float s = std::max(0.0f, 1.0f - 0.04f * static_cast<float>(frame - (thinFrom - 1)));
    return {sx, s, s};
}

Devine::Devine(PlayerCharacter& owner) : ArtAction(owner) {
    GameScene& scene = *owner.scene;
    paySp(owner, spCost);
    owner.playVoice(randomChoice(scene, {1, 1}) == 0 ? 6 : 7, true, 1.0f, 0.0f);
    scene.playSE(CommonSE::swing29, 0.7f);
    rect = makeArtRect(owner, beamRect, DamageType::plain, {});
    // Set after creation because the callback needs the rect itself. It holds a plain pointer,
    // since a shared one stored inside the rect would keep the rect alive for good.
    rect->onHit = [&owner, attack = rect.get()](const DefenceRect& struck) {
        runHitRecipe(owner, beamHit, *attack, struck);
    };
    beam = owner.createEffect(fx::beam, owner.x, owner.y, owner.depth);
    // This mirror has to last until thinFrom, as update() does not touch the scale before then.
    if (owner.facingLeft) {
        beam->setScale(-1.0f, 1.0f, 1.0f);
    }
    darken(scene);
    scene.playSE(CommonSE::power32, 0.7f);
    owner.stopExemptFrames = exemptFrames;
    scene.requestTimeStop();
    auto cutIn = vx::makeShared<EffectObject>(
        scene, owner.layer, owner.createEffect(fx::cutIn, owner.x, owner.y - 65.0f, owner.depth),
        owner.facingLeft, 0.8f);
    // The cut-in gets the same exemption as she does, so that both keep moving for the first
    // frames of the time stop.
    cutIn->stopExemptFrames = exemptFrames;
    scene.requestTimeStop();
    scene.addObject(cutIn);
    owner.addEffectObject(fx::back);
}

// Defined here, where the rect and playback types are complete; the header only declares them.
Devine::~Devine() = default;

void Devine::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    h.vx = 0.0f;
    h.vy = 0.0f;
    // The beam weakens as it goes on: integer division gives a base of 75 on the first strike at
    // frame 30 and 39 on the last at frame 138.
    rect->power = attackPower(h, 85 - frame / 3);
    beam->setLocation(h.x, h.y, h.depth);
    beam->addLocation(forward(beamAhead), 0.0f, 0.0f);
    if (frame >= thinFrom) {
        const auto s = beamScale(frame, h.facingLeft);
        beam->setScale(s[0], s[1], s[2]);
    }
    if (frame == ringFrame) {
        h.addEffectObject(fx::ring, h.x + forward(beamAhead), h.y - 20.0f, h.depth, 1.4f);
        h.playSE(se::ring, 1.0f);
        h.scene->startFlash(vx::game::Color::fromArgb(255, 223, 255, 255), flashFrames);
    }
    if (frame >= ringFrame) {
        beam->update();
    }
    rect->getCollisionHistory()->forgetOlderThan(forgetAfter);
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Devine::registerRects() {
    PlayerCharacter& h = heroine();
    if (beamFrame(frame)) {
        const WorldRect box = beamBox(frame);
        // Mirrors the box about her centre. At frame 30 the right-facing span of -20 to 220
        // becomes -220 to 20.
        const float left = h.facingLeft ? -box.x - box.w : box.x;
        rect->setRect({h.x + left, h.y + box.y, box.w, box.h});
        h.addAttackRect(rect);
    }
    beam->setPaused(h.physicsOffFrames != 0);
}

void Devine::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
    drawPlayback(graphics, beam);
}

} // namespace tesk::sera_skill
