/*
 * Fires a stream of small shots while she drifts in the air. Laser itself has no attack rect: its
 * update() pays for each LaserShot and hands it to the scene, which leaves the shot to live on by
 * its own counter even after the art ends. stopFrame divides firing from recovery and is set once.
 * Each shot flies, parks, and is removed after a fixed life or when it is destroyed.
 */
#include "game/sera_skill/Laser.h"

#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/Photon.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t firstShot = 12, shotPeriod = 2;
constexpr std::int32_t shotCost = 1;
constexpr float shotSpeed = 60.0f;
constexpr std::int32_t cancelFrame = 10;
constexpr std::int32_t afterFiring = 20;
// {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr AttackSpec laserSpec{1, 8, 1, 2, 25, 20, 4, 12, 0.0f, 4.0f};
constexpr float laserBox = 40.0f;
constexpr std::int32_t parkFrame = 20, laserLife = 35;

namespace fx {
constexpr std::int32_t laser = 129, hitWall = 130;
} // namespace fx

constexpr HitRecipe laserHit{{{{CommonSE::shoot09, 0.6f}}},
                             {{{CommonEffect::hitHoly, true, 0.6f}}},
                             HitPoint::midpoint,
                             true,
                             0,
                             5.0f,
                             2};

// Opposite keys held together cancel out to 0.
float axis(const ArtAction& action, HoldKey minus, HoldKey plus) {
    return (action.held(plus) ? 1.0f : 0.0f) - (action.held(minus) ? 1.0f : 0.0f);
}

// Rates the power at the moment of firing, so each shot keeps the value it was launched with.
AttackSpec laserAt(const PlayerCharacter& owner) {
    AttackSpec spec = laserSpec;
    spec.power = attackPower(owner, laserSpec.power);
    return spec;
}

} // namespace

Laser::Laser(PlayerCharacter& owner) : ArtAction(owner) {
    owner.playSeraVoice(60, true, 1.0f, 0.0f);
}

void Laser::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Comes before the stop test, so the frame that ends the firing can still send a shot. If
    // firingStops() first holds on frame 20, shots leave on 12, 14, 16, 18 and 20, and the art
    // ends on frame 40 at the latest.
    if (stopFrame < 0 && frame >= firstShot && frame % shotPeriod == 0) {
        paySp(h, shotCost);
        h.scene->addShot(vx::makeShared<LaserShot>(h, h.x, h.y, forward(shotSpeed), h.layer));
    }
    if (stopFrame < 0 && firingStops(*this)) {
        stopFrame = frame;
    }
    // Overwrites both speeds on every frame, also during recovery, so neither a fall nor earlier
    // momentum builds up.
    h.vx = axis(*this, HoldKey::left, HoldKey::right);
    h.vy = axis(*this, HoldKey::down, HoldKey::up);
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (stopFrame >= 0 && frame >= stopFrame + afterFiring) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Laser::registerRects() {
    heroine().addBodyRect();
}

void Laser::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
}

Laser::LaserShot::LaserShot(PlayerCharacter& owner, float px, float py, float pvx, std::int32_t layer)
    : SeraShot(owner, px, py, pvx, 0.0f, layer, RectKind::player2, laserAt(owner), laserSpec.level) {
    playSE(CommonSE::fire01, 0.8f);
    effect = owner.createEffect(fx::laser, x, y, depth);
    attack->onHit = [this](const DefenceRect& struck) {
        // The constructor parameter is also called owner and is not captured, so the member has to
        // be named through this.
        runHitRecipe(this->owner, laserHit, *attack, struck);
    };
}

Laser::LaserShot::~LaserShot() {
    effect->stop();
}

void Laser::LaserShot::update() {
    ++frame;
    stopOnHit = true; // parks at the contact point instead of sliding along the wall
    effect->update();
    // stuck is set in registerRects(), so a shot that meets a wall loses its speed on the
    // following update.
    if (frame >= parkFrame || stuck) {
        vx = 0.0f;
        vy = 0.0f;
    }
    // A shot that flies freely stops at frame 20 and stays as a standing segment until frame 35.
    if (frame == laserLife || !intact) {
        alive = false;
    }
}

void Laser::LaserShot::registerRects() {
    // The flag makes the wall effect appear once, although hitTerrain may stay set while the shot
    // is parked.
    if (hitTerrain && !stuck) {
        showEffect(fx::hitWall, 1.0f);
        stuck = true;
    }
    placeRects(laserBox, laserBox);
    registerBoth();
    effect->setLocation(x, y, depth);
}

void Laser::LaserShot::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, effect);
}

} // namespace tesk::sera_skill
