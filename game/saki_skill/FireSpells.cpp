#include "game/saki_skill/FireSpells.h"

#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/SpellShot.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesk::saki_skill {
namespace {

constexpr std::int32_t fireKind = 1, flareKind = 2;
constexpr SpellSpec fireChant{60, 36, 57, fireKind, 52, 58};
constexpr SpellSpec flareChant{60, 30, 57, flareKind, 52, 58};
constexpr CastSpec fireCast{62, 64, 8, CastMove::hang, 60, ArtEnd::groundOrFall};
constexpr CastSpec flareCast{61, 64, 4, CastMove::hang, 60, ArtEnd::clear};

namespace fx {
constexpr std::int32_t smashHit = 27, split = 71, ballHit = 72, ballHit4 = 73, ballHit5 = 74; // PlayerEffect
constexpr std::int32_t hitFire = 18;                                                          // CommonEffect
} // namespace fx
namespace se {
constexpr std::int32_t launch = 22, burn = 23, boom = 24; // CommonSE
} // namespace se

// The flare ball: 32 px per frame, 40 frames, ends at terrain or its first hit.
constexpr float flareSpeed = 32.0f;
constexpr std::int32_t flareLife = 40;
constexpr float flareHalf = 30.0f;
constexpr AttackSpec flareHit{3, 360, 24, 10, 80, 0, 18, 30, 0.0f, 15.0f}; // knock x: 1.2 x launch vx
// The fan balls: launched 80 px ahead and 40 up, speed up to 16..32, 80 frames, the third terrain
// contact ends them.
constexpr float fanSpeed = 24.0f, fanLift = 12.0f, fanLean = 12.0f;
constexpr float fanAhead = 80.0f, fanUp = 40.0f;
constexpr std::int32_t fanLife = 80, fanTerrainHits = 3, fanHomeFrom = 8, fanHomeEvery = 4, fanHomeMax = 24;
constexpr float fanHalf = 20.0f, fanPush = 8.0f;
constexpr AttackSpec fanHit{2, 24, 2, 4, 60, 0, 4, 12, 4.0f, 8.0f};

// (dx, dy) at that length; with no direction at all, straight along the facing.
Point along(float dx, float dy, bool left, float length) {
    const float d = std::hypot(dx, dy);
    if (d > 0.0f) {
        return {dx / d * length, dy / d * length};
    }
    return {left ? -length : length, 0.0f};
}

// A fire shot with the standard shot defence: an enemy attack on it clears intact.
class FireShot : public SpellShot {
public:
    FireShot(GameScene& scene, PlayerCharacter* owner, float px, float py, float pvx, float pvy,
             std::int32_t layer)
        : SpellShot(scene, owner, px, py, layer, 30.0f) {
        guard(0);
        vx = pvx;
        vy = pvy;
        playSE(se::launch, 0.8f);
    }
};

class FireBall final : public FireShot {
public:
    FireBall(GameScene& scene, PlayerCharacter* owner, float px, float py, float pvx, float pvy,
             std::int32_t layer)
        : FireShot(scene, owner, px, py, pvx, pvy, layer) {
        AttackSpec spec = flareHit;
        spec.knockX = 1.2f * pvx;
        attack = makeAttack(spec, [this](const DefenceRect& struck) { onHit(struck); });
    }

    void update() override {
        ++frame;
        show(playerEffect(fx::split, {x, y}, 1));
        if (frame == flareLife || !intact) {
            alive = false;
        }
    }

    void registerRects() override {
        if (hitTerrain) {
            alive = false;
            return;
        }
        registerBoth(flareHalf);
    }

private:
    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        const Point c = centreOf(struck.rect());
        const Point a = centreOf(attack->rect());
        auto hit = playerEffect(fx::ballHit, c);
        auto hit4 = playerEffect(fx::ballHit4, {(c.x + a.x) * 0.5f, (c.y + a.y) * 0.5f}, 20);
        scene->shakeScreen(33.0f, 4);
        show(std::move(hit), 1.2f);
        show(std::move(hit4), 1.2f);
        show(playerEffect(fx::smashHit, c));
        show(commonEffect(fx::hitFire, c));
        show(playerEffect(fx::ballHit5, c), 1.2f);
        playSE(se::burn, 0.9f);
        playSE(se::boom, 1.0f);
        offerStruck(struck);
        alive = false;
    }
};

class ActFire2Shot final : public FireShot {
public:
    ActFire2Shot(GameScene& scene, PlayerCharacter* owner, float px, float py, float pvx, float pvy,
                 std::int32_t layer)
        : FireShot(scene, owner, px, py, pvx, pvy, layer), launchedLeft(owner->facingLeft),
          topSpeed(16 + scene.randomInt(0, 16)) {
        AttackSpec spec = fanHit;
        spec.knockX = launchedLeft ? -fanHit.knockX : fanHit.knockX;
        attack = makeAttack(spec, [this](const DefenceRect& struck) { onHit(struck); });
    }

    void update() override {
        ++frame;
        if (frame >= fanHomeFrom && frame % fanHomeEvery == 0) {
            steer();
        }
        show(playerEffect(fx::split, {x, y}, 2), 0.33f, launchedLeft);
        if (frame == fanLife || !intact) {
            alive = false;
        }
    }

    void registerRects() override {
        if (hitTerrain && ++terrainHits == fanTerrainHits) {
            alive = false;
            return;
        }
        registerBoth(fanHalf);
    }

private:
    // Toward the target by up to 24, a random push of up to 8 each way, then at the speed of the
    // frame up to the top speed. A ball on the target's centre, or left without velocity, goes
    // along the launch facing.
    void steer() {
        if (const auto target = owner->getTarget()) {
            const auto k = static_cast<float>(std::min(frame / 2, fanHomeMax));
            const Point pull = along(target->x - x, target->y - y, launchedLeft, k);
            vx += pull.x;
            vy += pull.y;
        }
        vx += 2.0f * fanPush * scene->randomFloat() - fanPush;
        vy += 2.0f * fanPush * scene->randomFloat() - fanPush;
        const Point v = along(vx, vy, launchedLeft, static_cast<float>(std::min(frame, topSpeed)));
        vx = v.x;
        vy = v.y;
    }

    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        const Point c = centreOf(struck.rect());
        scene->shakeScreen(5.0f, 2);
        show(commonEffect(fx::hitFire, c));
        show(playerEffect(fx::smashHit, c));
        playSE(se::boom, 0.6f);
        offerStruck(struck);
        alive = false;
    }

    bool launchedLeft;
    std::int32_t topSpeed;
    std::int32_t terrainHits = 0;
};

// The fan's size by level: 3 or 5 balls, 8 for any other level.
std::int32_t fanCount(std::int32_t level) {
    return level == 1 ? 3 : level == 2 ? 5 : 8;
}

} // namespace

ActFire::ActFire(PlayerCharacter& owner, std::int32_t level) : SakiCast(owner, fireCast), level(level) {}

// Balls at equal angles from the launch point, the fan leaning 12 forward in either facing.
void ActFire::cast() {
    PlayerCharacter& h = heroine();
    const std::int32_t n = fanCount(level);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    const float px = h.x + (h.facingLeft ? -fanAhead : fanAhead);
    const float py = h.y + fanUp;
    for (std::int32_t i = 1; i <= n; ++i) {
        const float a = static_cast<float>(i) * step;
        const float forward = fanSpeed * std::cos(a) + fanLean;
        const float bvx = h.facingLeft ? -forward : forward;
        const float bvy = fanSpeed * std::sin(a) + fanLift;
        h.scene->addShot(vx::makeShared<ActFire2Shot>(*h.scene, &h, px, py, bvx, bvy, h.layer));
    }
}

ActFire2::ActFire2(PlayerCharacter& owner) : SakiCast(owner, flareCast) {}

// At the target, which she turns to (facing left on a tie); without one straight ahead.
void ActFire2::cast() {
    PlayerCharacter& h = heroine();
    Point v{h.facingLeft ? -flareSpeed : flareSpeed, 0.0f};
    if (const auto target = h.getTarget()) {
        h.facingLeft = target->x <= h.x;
        v = along(target->x - h.x, target->y - h.y, h.facingLeft, flareSpeed);
    }
    h.scene->addShot(vx::makeShared<FireBall>(*h.scene, &h, h.x, h.y, v.x, v.y, h.layer));
}

SpellFire::SpellFire(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, fireChant, vx::makeShared<ActFire>(owner, level)) {}

SpellFire2::SpellFire2(PlayerCharacter& owner)
    : PlayerSpell(owner, flareChant, vx::makeShared<ActFire2>(owner)) {}

vx::SharedPtr<PlayerSkill> createFireArt(PlayerCharacter& owner, int level, int, int keptSpellKind) {
    return castOrChant<ActFire, SpellFire>(owner, fireKind, keptSpellKind, level);
}

vx::SharedPtr<PlayerSkill> createFlareArt(PlayerCharacter& owner, int, int, int keptSpellKind) {
    return castOrChant<ActFire2, SpellFire2>(owner, flareKind, keptSpellKind);
}

} // namespace tesk::saki_skill
