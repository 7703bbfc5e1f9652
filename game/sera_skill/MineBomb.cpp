/*
 * Throws a ball that turns into a burst, with Mine and Bomb differing only in the ThrowSpec they
 * hand to PhotonThrow. The action itself just waits, adds one Ball to the scene and recovers. The
 * Ball falls, and either its hit callback or timeToBurst() sets the burst flag; its update() then
 * replaces it with a Burst at the same place. Burst stands for a fixed time and strikes
 * repeatedly. Once thrown, neither shot depends on the action any more.
 */
#include "game/sera_skill/MineBomb.h"

#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk::sera_skill {
namespace {

constexpr ThrowSpec mineThrow{0, 4.0f, 0.0f, true};
constexpr ThrowSpec bombThrow{24, 24.0f, 12.0f, false};
// The throw has to come before the cancel frame, or a cancel could leave the art paid for with no
// ball thrown.
constexpr std::int32_t throwFrame = 8, cancelFrame = 10, endFrame = 30;

// {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr AttackSpec ballSpec{1, 10, 1, 2, 20, 18, 1, 4, 0.0f, 0.0f};
constexpr AttackSpec burstSpec{2, 12, 5, 2, 20, 8, 8, 30, 0.0f, 8.0f};
constexpr float ballBox = 80.0f, burstBox = 120.0f;
constexpr float ballGravity = 1.0f;
constexpr std::int32_t mineLife = 1800;
constexpr std::int32_t burstLife = 32, burstForget = 4;

namespace fx {
constexpr std::int32_t glow = 125, burst = 126;
} // namespace fx

// Neither hit gives a combo target.
constexpr HitRecipe ballHit{{},   {{{CommonEffect::hitHoly, true}}}, HitPoint::midpoint, false, 0, 5.0f, 2, 0,
                            false};
constexpr HitRecipe burstHit{{{{CommonSE::don14, 0.6f}}},
                             {{{CommonEffect::hitHoly, true}}},
                             HitPoint::midpoint,
                             true,
                             0,
                             5.0f,
                             2,
                             0,
                             false};

// Changes a copy. The ball is rated when thrown and the burst when it opens, so the two can differ
// if her attack changes in between.
AttackSpec rated(const PlayerCharacter& owner, AttackSpec spec) {
    spec.power = attackPower(owner, spec.power);
    return spec;
}

} // namespace

PhotonThrow::PhotonThrow(PlayerCharacter& owner, const ThrowSpec& spec) : ArtAction(owner), spec_(spec) {
    if (spec.spCost > 0) {
        paySp(owner, spec.spCost);
    }
    playSE(PlayerSE::cursor02, 1.0f);
}

Mine::Mine(PlayerCharacter& owner) : PhotonThrow(owner, mineThrow) {}

Bomb::Bomb(PlayerCharacter& owner, std::int32_t) : PhotonThrow(owner, bombThrow) {}

void PhotonThrow::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame == throwFrame) {
        h.scene->addShot(vx::makeShared<Ball>(h, h.x, h.y, forward(spec_.vx), spec_.vy, h.layer, spec_.mine));
    }
    // Both speeds are cleared on every frame, so she gains no fall speed during the throw;
    // hangInAir() has to come after this.
    h.vx = 0.0f;
    h.vy = 0.0f;
    hangInAir(6);
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void PhotonThrow::registerRects() {
    heroine().addBodyRect();
}

void PhotonThrow::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
}

PhotonThrow::Ball::Ball(PlayerCharacter& owner, float px, float py, float pvx, float pvy, std::int32_t layer,
                        bool mine)
    : SeraShot(owner, px, py, pvx, pvy, layer, RectKind::player2, rated(owner, ballSpec), ballSpec.level),
      mine(mine) {
    playSE(CommonSE::fire01, 0.8f);
    attack->onHit = [this](const DefenceRect& struck) {
        // Only an enemy sets the ball off; touching any other kind of rect leaves it flying.
        if (struck.kind != RectKind::enemy) {
            return;
        }
        runHitRecipe(this->owner, ballHit, *attack, struck);
        // Just a flag: the burst is created in the next update(), not in the middle of the
        // collision callback.
        burst = true;
    };
}

bool PhotonThrow::Ball::timeToBurst() const {
    if (!intact) {
        return true; // an enemy attack that destroys the ball sets it off
    }
    if (mine) {
        // A mine ignores walls and floor, so without a hit it lies there until frame 1800. The
        // exact comparison is enough, as the counter rises by one each update.
        return frame == mineLife;
    }
    // A marked wall only stops the bomb; it bursts once it lies on the ground.
    return (hitTerrain && !onMarkedWall) || floorNormalY > 0.88f;
}

void PhotonThrow::Ball::update() {
    ++frame;
    // A bomb starts with vy 12 and has 11 after its first update, reaching the top of its arc on
    // the twelfth.
    vy -= ballGravity;
    // Takes back the gravity just added once the ball rests on a floor. For a unit normal, 0.88
    // allows slopes of up to about 28 degrees; on steeper ones the ball keeps moving.
    if (floorNormalY > 0.88f) {
        vx = 0.0f;
        vy = 0.0f;
    }
    showEffect(fx::glow, 1.0f);
    if (timeToBurst()) {
        burst = true;
    }
    if (burst) {
        // Uses the centre of the attack rect as last placed, so the burst opens where the ball
        // could last strike.
        const Point at = centreOf(attack->rect());
        scene->addShot(vx::makeShared<Burst>(owner, at.x, at.y, owner.layer));
        alive = false;
    }
}

void PhotonThrow::Ball::registerRects() {
    placeRects(ballBox, ballBox);
    registerBoth();
}

PhotonThrow::Burst::Burst(PlayerCharacter& owner, float px, float py, std::int32_t layer)
    : SeraShot(owner, px, py, -0.0f, 0.0f, layer, RectKind::player2, rated(owner, burstSpec),
               burstSpec.level) {
    effect = owner.createEffect(fx::burst, x, y, depth);
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, firedLeft, 1.0f, effect));
    // Unlike the ball's callback this has no test for enemies, so every kind of struck rect runs
    // the recipe.
    attack->onHit = [this](const DefenceRect& struck) {
        runHitRecipe(this->owner, burstHit, *attack, struck);
    };
}

// The scene's effect object holds the same playback, so dropping the pointer alone would not end
// it.
PhotonThrow::Burst::~Burst() {
    effect->stop();
}

void PhotonThrow::Burst::update() {
    ++frame;
    effect->update();
    if (floorNormalY > 0.88f) {
        vx = 0.0f;
        vy = 0.0f;
    }
    // Hits older than 4 frames are forgotten, so a target that stays inside is struck again every
    // fifth frame.
    attack->getCollisionHistory()->forgetOlderThan(burstForget);
    // Ends after 32 frames, or earlier if the burst is destroyed.
    if (frame == burstLife || !intact) {
        alive = false;
    }
}

void PhotonThrow::Burst::registerRects() {
    // Effect and rects are placed from the same x and y, which keeps the picture on the area that
    // strikes.
    effect->setLocation(x, y, depth);
    placeRects(burstBox, burstBox);
    registerBoth();
}

void PhotonThrow::Burst::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, effect);
}

} // namespace tesk::sera_skill
