/*
 * Puts a thrown-knife volley into the scene and keeps its thrower motionless while it happens.
 * DaggerVolley holds the shared timetable: its constructor charges the SP, its update calls
 * throwVolley once, and a held button swaps in the fresh action built by repeat. Dagger and
 * Dagger2 supply the angles and the knife data, and throwKnife turns each angle into a Knife. From
 * then on a knife runs on its own frame counter, drawing itself through effects, until time,
 * terrain, an enemy attack or, for Dagger's knives, a hit ends it.
 */
#include "game/saki_skill/Dagger.h"

#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SakiCast.h"
#include "game/saki_skill/SpellShot.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>
#include <cmath>

namespace tesk::saki_skill {

// What tells the two knives apart: their hit, trail and ripple, and whether a hit ends them.
struct KnifeSpec {
    // The two rows below leave that x at 0; Knife fills it in on its own copy.
    AttackSpec attack; // knock-back x is 0.3 x the knife's vx
    std::int32_t trail, ripple;
    bool endsOnHit;
};

namespace {

// {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr KnifeSpec daggerKnife{{1, 16, 1, 2, 20, 0, 8, 18, 0.0f, 3.0f}, 99, 102, true};
constexpr KnifeSpec dagger2Knife{{1, 24, 3, 2, 20, 0, 8, 18, 0.0f, 3.0f}, 100, 103, false};
constexpr float knockPerVx = 0.3f;
constexpr float knifeSpeed = 32.0f;
constexpr float knifeHalf = 15.0f;
constexpr std::int32_t trailFrom = 5, rippleFrame = 15, knifeLife = 30;
constexpr float targetAngle = 0.1308997f; // only knives within 7.5 degrees of level offer a target

constexpr std::int32_t daggerCost = 9, dagger2Cost = 11;
// The throw comes before the earliest cancel, so leaving early can't lose a volley that is already
// paid for.
constexpr std::int32_t volleyFrame = 4, cancelFrame = 10, repeatFrom = 12, endFrame = 36;
constexpr std::int32_t throwVoice = 46;
constexpr std::int32_t wallHit = 101, metal33a = 26; // PlayerEffect, PlayerSE
constexpr std::int32_t sparks2 = 23, slashHit3 = 26; // PlayerEffect

// Dagger's fan: three knives, two more at level 2 and two more at level 3.
constexpr std::array<float, 7> fan{0.0872665f,  0.0f,       -0.0872665f, 0.2617994f,
                                   -0.2617994f, 0.5235988f, -0.5235988f};
// 30 degrees in radians.
constexpr float tilt = 0.5235988f; // Dagger2's aim with Up or Down
constexpr std::array<float, 3> spread{0.0872665f, 0.0f, -0.0872665f};

class Knife final : public SpellShot {
public:
    Knife(GameScene& scene, PlayerCharacter* owner, float px, float py, float speed, float angle,
          std::int32_t layer, const KnifeSpec& spec)
        : SpellShot(scene, owner, px, py, layer, 2.0f * knifeHalf), angle(angle), spec(spec) {
        // The speed is negative when she faces left, which turns both components by half a circle.
        // Angle 0.5235988 at speed -32 gives about (-27.7, -16), so a leftward knife with a
        // positive angle goes down.
        vx = std::cos(angle) * speed;
        vy = std::sin(angle) * speed;
        launchVx = vx;
        launchVy = vy;
        AttackSpec values = spec.attack;
        // Follows the signed vx, so the push is along the flight: 9.6 for a level knife to the
        // right, -9.6 to the left, and about 8.3 at 30 degrees.
        values.knockX = knockPerVx * vx;
        attack = makeAttack(
            values, [this](const DefenceRect& struck) { onHit(struck); }, DamageType::sword);
        // Gives the knife a defence of its own: an enemy attack on it clears intact, and update
        // then ends the knife.
        guard(0);
    }

    void draw(vx::game::Graphics3D&) override {}

    void update() override {
        ++frame;
        if (frame >= trailFrom) {
            auto trail = playerEffect(spec.trail, {x, y});
            // The launch velocity already contains the half turn for facing left, so atan2 needs
            // no case for it. The ripple below takes the bare angle instead.
            setEffectRotation(trail, 0.0f, 0.0f, 1.0f, std::atan2(launchVy, launchVx));
            show(std::move(trail));
        }
        if (frame == rippleFrame) {
            auto ripple = playerEffect(spec.ripple, {x, y});
            ripple->setRotation(0.0f, 0.0f, angle);
            show(std::move(ripple));
        }
        if (frame == knifeLife || !intact) {
            alive = false;
        }
    }

    void registerRects() override {
        // Tested before the rects go in, so a knife that has met terrain can't strike on that
        // frame. The wall effect becomes a scene object of its own and doesn't depend on the
        // knife, which ends here.
        if (hitTerrain) {
            scene->addObject(vx::makeShared<EffectObject>(*scene, layer, playerEffect(wallHit, {x, y}, 2),
                                                          owner->facingLeft));
            owner->playSE(metal33a, 0.4f);
            alive = false;
            return;
        }
        registerBoth(knifeHalf);
    }

private:
    // Anything but an enemy is ignored entirely: no effects, and the knife flies on.
    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        scene->shakeScreen(11.0f, 2);
        const Point c = centreOf(struck.rect());
        show(playerEffect(sparks2, c));
        show(playerEffect(slashHit3, c), 1.2f);
        playSE(CommonSE::hitS03aB, 0.6f);
        // Of Dagger's fan the knives at 0 and 5 degrees pass and those at 15 and 30 don't. An
        // untilted Dagger2 volley passes whole; a tilted one, at 25 to 35 degrees, offers no
        // target.
        if (std::fabs(angle) < targetAngle) {
            offerStruck(struck);
        }
        if (spec.endsOnHit) {
            alive = false;
        }
    }

    float angle;
    float launchVx = 0.0f, launchVy = 0.0f;
    // A reference, so the spec must outlive the knife. Both specs are namespace constants; a
    // temporary one would dangle.
    const KnifeSpec& spec;
};

} // namespace

// The cost is taken on construction, so each repeat pays again simply by being created.
DaggerVolley::DaggerVolley(PlayerCharacter& owner, std::int32_t cost) : ArtAction(owner) {
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing37a, 1.0f);
    owner.playSakiVoice(throwVoice, true, 1.0f, 0.0f);
}

void DaggerVolley::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame == volleyFrame) {
        throwVolley();
    }
    // Cleared on each update, so no earlier motion or fall carries her during the throw.
    h.vx = 0.0f;
    h.vy = 0.0f;
    // A true result means the action has been left, so nothing below may run.
    if (cancelFrom(cancelFrame)) {
        return;
    }
    // The repeat replaces this action and ends its update: the end test must not clear the
    // repeat it has just paid for.
    if (frame >= repeatFrom && held(HoldKey::arts) && h.gauge > 0) {
        h.setAction(repeat(), -1);
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::clear);
    }
}

void DaggerVolley::registerRects() {
    heroine().addBodyRect();
}

void DaggerVolley::draw(vx::game::Graphics3D& graphics) {
    drawAttack7(*this, graphics);
}

void DaggerVolley::throwKnife(const KnifeSpec& spec, float angle) const {
    PlayerCharacter& h = heroine();
    const float speed = h.facingLeft ? -knifeSpeed : knifeSpeed;
    h.scene->addShot(vx::makeShared<Knife>(*h.scene, &h, h.x, h.y, speed, angle, h.layer, spec));
}

Dagger::Dagger(PlayerCharacter& owner, std::int32_t level) : DaggerVolley(owner, daggerCost), level(level) {}

// Level 3 takes all seven angles, any other level from 2 up the first five, and the rest the first
// three.
void Dagger::throwVolley() {
    const std::size_t count = level == 3 ? 7 : level >= 2 ? 5 : 3;
    for (std::size_t i = 0; i < count; ++i) {
        throwKnife(daggerKnife, fan[i]);
    }
}

vx::SharedPtr<PlayerSkill> Dagger::repeat() const {
    return vx::makeShared<Dagger>(heroine(), level);
}

Dagger2::Dagger2(PlayerCharacter& owner) : DaggerVolley(owner, dagger2Cost) {}

// Up and Down held together cancel out; the facing turns the aim with the speed's sign.
void Dagger2::throwVolley() {
    // The sign is flipped for the left because the negative speed flips it again: -tilt at -32
    // gives a vy of +16, the same rise as tilt at +32.
    const float up = heroine().facingLeft ? -tilt : tilt;
    float aim = 0.0f;
    if (held(HoldKey::up)) {
        aim = up;
    }
    if (held(HoldKey::down)) {
        aim -= up;
    }
    for (const float a : spread) {
        throwKnife(dagger2Knife, aim + a);
    }
}

vx::SharedPtr<PlayerSkill> Dagger2::repeat() const {
    return vx::makeShared<Dagger2>(heroine());
}

} // namespace tesk::saki_skill
