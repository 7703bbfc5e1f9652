/*
 * Fires pairs of light shots while the art is kept up, then lets the heroine recover.
 * Photon0::update() counts frames, pays for and spawns the pairs, and notes in stopFrame when
 * firing ended; the end of the art is counted from there. A shot then lives by itself in the
 * scene: it shows its effects, places its rects and clears alive when it strikes an enemy, meets
 * terrain, loses intact or reaches its last frame.
 */
#include "game/sera_skill/Photon.h"

#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t firstVolley = 12, volleyPeriod = 6;
constexpr std::int32_t volleyCost = 4;
// The two shots start 20 px above and below her centre; with boxes 40 px high they cover y - 40 to
// y + 40 without a gap.
constexpr float shotSpeed = 20.0f, pairSpacing = 20.0f;
constexpr std::int32_t cancelFrame = 10;
// Counted from stopFrame: a tap that fires once on frame 12 ends the art on frame 32.
constexpr std::int32_t afterFiring = 20;
// {reaction, power per level step, armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr AttackSpec photonSpec{1, 4, 1, 4, 10, 2, 4, 12, 0.0f, 4.0f};
constexpr float photonBox = 40.0f;
constexpr std::int32_t liveFrame = 3, photonLife = 40;

namespace fx {
constexpr std::int32_t spark = 125;
} // namespace fx

constexpr HitRecipe photonHit{{{{CommonSE::shoot09, 1.0f}}},
                              {{{CommonEffect::hitHoly, true}}},
                              HitPoint::struckCentre,
                              true,
                              0,
                              5.0f,
                              2};

// The level scales the base before attackPower sees it: level 1 passes 4 * 3 = 12, level 3 passes
// 4 * 5 = 20.
AttackSpec photonAt(const PlayerCharacter& owner, std::int32_t level) {
    AttackSpec spec = photonSpec;
    spec.power = attackPower(owner, photonSpec.power * (level + 2));
    return spec;
}

} // namespace

bool firingStops(const ArtAction& action) {
    return action.frame >= firstVolley && (!action.held(HoldKey::arts) || action.heroine().gauge <= 0);
}

Photon0::Photon0(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner), level(level) {
    owner.playSeraVoice(60, true, 1.0f, 0.0f);
}

void Photon0::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Pairs leave on frames 12, 18, 24 and so on. SP is paid before firingStops() looks at it, so
    // with 3 SP the first pair still leaves, SP falls to -1 and stopFrame becomes 12.
    if (stopFrame < 0 && frame >= firstVolley && frame % volleyPeriod == 0) {
        paySp(h, volleyCost);
        for (const float dy : {pairSpacing, -pairSpacing}) {
            h.scene->addShot(
                vx::makeShared<PhotonShot>(h, h.x, h.y + dy, forward(shotSpeed), h.layer, level));
        }
    }
    if (stopFrame < 0 && firingStops(*this)) {
        stopFrame = frame;
    }
    h.vx = (held(HoldKey::right) ? 1.0f : 0.0f) - (held(HoldKey::left) ? 1.0f : 0.0f);
    // Frame 10 comes before the first volley, so a cancel can end the art with no SP spent.
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (stopFrame >= 0 && frame >= stopFrame + afterFiring) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Photon0::registerRects() {
    heroine().addBodyRect();
}

void Photon0::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
}

Photon0::PhotonShot::PhotonShot(PlayerCharacter& owner, float px, float py, float pvx, std::int32_t layer,
                                std::int32_t level)
    : SeraShot(owner, px, py, pvx, 0.0f, layer, RectKind::player2, photonAt(owner, level), photonSpec.level) {
    playSE(CommonSE::fire01, 0.8f);
    attack->onHit = [this](const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        runHitRecipe(this->owner, photonHit, *attack, struck);
        alive = false;
    };
}

void Photon0::PhotonShot::update() {
    ++frame;
    if (frame >= liveFrame) {
        showEffect(fx::spark, 0.4f);
    }
    // The defence rect holds a pointer to intact, which is how a struck shot learns that it has
    // been cancelled.
    if (frame == photonLife || !intact) {
        alive = false;
    }
}

void Photon0::PhotonShot::registerRects() {
    if (hitTerrain) {
        alive = false; // a wall or floor ends it before it strikes
        return;
    }
    placeRects(photonBox, photonBox);
    if (frame >= liveFrame) {
        registerBoth();
    }
}

} // namespace tesk::sera_skill
