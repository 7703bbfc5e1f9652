#include "game/saki_skill/IceSpell.h"

#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/SpellShot.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

namespace tesk::saki_skill {
namespace {

constexpr std::int32_t iceKind = 0;
constexpr SpellSpec iceChant{45, 16, 58, iceKind, 53, 59};
constexpr CastSpec iceCast{63, 65, 1, CastMove::stillTo9, 60, ArtEnd::clear};

namespace fx {
constexpr std::int32_t ice = 75;    // PlayerEffect
constexpr std::int32_t hitIce = 19; // CommonEffect
} // namespace fx
namespace se {
constexpr std::int32_t freeze04 = 23; // PlayerSE
} // namespace se

// Placement: at a target more than 100 ahead, stepping 100 back toward her; the drop finds
// ground within 600 or the shot ends.
constexpr float targetLead = 100.0f, dropDepth = 600.0f;
// Seven probes of 18 px per frame from straight down to 45 degrees up; probe 2 (45 down) leads
// until a point was taken, probe 0 afterwards.
constexpr std::size_t probeCount = 7, firstFallback = 2, laterFallback = 0;
constexpr float probeSpeed = 18.0f;
// A segment every 6 frames while frame < 6 x level + 22 and the step is longer than 2; live at
// ages 10 to 70, gone after 180; the crawl ends at 200.
constexpr std::int32_t segmentEvery = 6, segmentBase = 22, liveFrom = 10, liveTo = 70, segmentLife = 180;
constexpr std::int32_t crawlLife = 200;
constexpr float minStep = 2.0f, rectLift = 60.0f, rectHalf = 60.0f;
constexpr AttackSpec segmentHit{2, 160, 3, 10, 40, 1, 3, 30, 0.0f, 16.0f};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class IceShot;

// A probe: flies from the ice shot's position at a fixed velocity and reports where it met the
// terrain, or that it met none.
class IceProbe final : public Shot {
public:
    IceProbe(IceShot& parent, float angle);

    void update() override {
        vx = fixedVx_;
        vy = fixedVy_;
    }
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    IceShot* parent; // cleared when the ice shot goes

private:
    float fixedVx_, fixedVy_;
};

struct Segment {
    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<AttackRect> rect;
    std::int32_t age = 0;
};

class IceShot final : public SpellShot {
public:
    IceShot(GameScene& scene, PlayerCharacter* owner, float px, float py, bool facingLeft, bool startAtTarget,
            std::int32_t layer, std::int32_t level)
        : SpellShot(scene, owner, px, py, layer, 10.0f), level_(level), left_(facingLeft),
          startAtTarget_(startAtTarget) {
        if (startAtTarget) {
            vx = facingLeft ? targetLead : -targetLead;
        } else {
            drop();
        }
    }

    ~IceShot() override { endProbes(); }

    void update() override {
        if (!probes_[0]) {
            return;
        }
        ++frame;
        if (std::isnan(nextX_)) {
            const IceProbe& lead = *probes_[noPointYet_ ? firstFallback : laterFallback];
            nextX_ = lead.x;
            nextY_ = lead.y;
        } else {
            noPointYet_ = false;
        }
        if (frame % segmentEvery == 0 && frame < segmentEvery * level_ + segmentBase &&
            std::hypot(nextX_ - x, nextY_ - y) > minStep) {
            laySegment();
        }
        x = nextX_;
        y = nextY_;
        nextX_ = nan;
        chainBroken_ = false;
        for (const auto& probe : probes_) {
            probe->x = x;
            probe->y = y;
        }
        for (Segment& s : segments_) {
            s.effect->update();
            ++s.age;
        }
        if (!segments_.empty() && segments_.front().age > segmentLife) {
            segments_.pop_front();
        }
        if (frame >= crawlLife) {
            alive = false;
            for (Segment& s : segments_) {
                s.effect->stop();
            }
            endProbes();
        }
    }

    void registerRects() override {
        if (probes_[0]) {
            for (const Segment& s : segments_) {
                if (s.age >= liveFrom && s.age <= liveTo) {
                    addAttackRect(s.rect);
                }
            }
        } else if (startAtTarget_) {
            startAtTarget_ = false;
            drop();
        } else if (!hitTerrain) {
            alive = false; // no ground within the drop
        } else {
            land();
        }
    }

    void draw(vx::game::Graphics3D& graphics) override {
        for (const Segment& s : segments_) {
            drawPlayback(graphics, s.effect);
        }
    }

    // A probe met the terrain: the point is the next position when no earlier probe of this
    // frame met nothing, it rises no steeper than 45 degrees and it lies furthest forward.
    void offerPoint(float px, float py) {
        if (chainBroken_ || py - y > std::abs(px - x)) {
            return;
        }
        if (std::isnan(nextX_) || (left_ ? px < nextX_ : px > nextX_)) {
            nextX_ = px;
            nextY_ = py;
        }
    }

    void breakChain() { chainBroken_ = true; }
    bool facingLeft() const { return left_; }

private:
    void drop() {
        vx = 0.0f;
        vy = -dropDepth;
        stopOnFloor = true;
    }

    void land() {
        for (std::size_t i = 0; i < probeCount; ++i) {
            const float turn = static_cast<float>(i) * std::numbers::pi_v<float> / 8.0f;
            const float angle = (left_ ? -turn : turn) - std::numbers::pi_v<float> / 2.0f;
            probes_[i] = vx::makeShared<IceProbe>(*this, angle);
            scene->addShot(probes_[i]);
        }
        vx = 0.0f;
        vy = 0.0f;
        collides = false;
    }

    // Along the step from here to the next point, its rect 60 off the step on its upper side.
    void laySegment() {
        const float dx = nextX_ - x;
        const float dy = nextY_ - y;
        const float a = left_ ? std::atan2(-dy, -dx) : std::atan2(dy, dx);
        owner->playSE(se::freeze04, 0.8f);
        const Point m{x + dx * 0.5f, y + dy * 0.5f};
        Segment s;
        s.effect = playerEffect(fx::ice, m);
        setEffectRotation(s.effect, 0.0f, 0.0f, 1.0f, a);
        const Point c{m.x - rectLift * std::sin(a), m.y + rectLift * std::cos(a)};
        s.rect = makeAttack(segmentHit, [this](const DefenceRect& struck) { onHit(struck); });
        s.rect->setRect({c.x - rectHalf, c.y - rectHalf, 2.0f * rectHalf, 2.0f * rectHalf});
        segments_.push_back(std::move(s));
    }

    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        scene->shakeScreen(6.0f, 4);
        show(commonEffect(fx::hitIce, centreOf(struck.rect())));
    }

    void endProbes() {
        for (const auto& probe : probes_) {
            if (probe) {
                probe->alive = false;
                probe->parent = nullptr;
            }
        }
    }

    std::int32_t level_;
    bool left_;
    bool startAtTarget_;
    bool noPointYet_ = true;
    float nextX_ = nan, nextY_ = nan;
    bool chainBroken_ = false;
    std::array<vx::SharedPtr<IceProbe>, probeCount> probes_{};
    std::deque<Segment> segments_;
};

IceProbe::IceProbe(IceShot& parent, float angle)
    : Shot(*parent.scene, parent.layer, RectKind::player2), parent(&parent),
      fixedVx_(probeSpeed * std::cos(angle)), fixedVy_(probeSpeed * std::sin(angle)) {
    x = parent.x;
    y = parent.y;
    width = 10.0f;
    height = 10.0f;
    collides = true;
    vx = fixedVx_;
    vy = fixedVy_;
}

void IceProbe::registerRects() {
    if (parent == nullptr) {
        return;
    }
    if (hitTerrain) {
        parent->offerPoint(x, y);
    } else {
        parent->breakChain();
    }
}

} // namespace

ActIce::ActIce(PlayerCharacter& owner, std::int32_t level) : SakiCast(owner, iceCast), level(level) {}

// She turns to a target; one further than 100 ahead gets the ice at its feet, else it starts
// under her.
void ActIce::cast() {
    PlayerCharacter& h = heroine();
    float px = h.x;
    float py = h.y;
    bool atTarget = false;
    if (const auto target = h.getTarget()) {
        h.facingLeft = target->x <= h.x;
        atTarget = h.facingLeft ? h.x > target->x + targetLead : target->x - targetLead > h.x;
        if (atTarget) {
            px = target->x;
            py = target->y;
        }
    }
    h.scene->addShot(vx::makeShared<IceShot>(*h.scene, &h, px, py, h.facingLeft, atTarget, h.layer, level));
}

SpellIce::SpellIce(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, iceChant, vx::makeShared<ActIce>(owner, level)) {}

vx::SharedPtr<PlayerSkill> createIceArt(PlayerCharacter& owner, int level, int, int keptSpellKind) {
    return castOrChant<ActIce, SpellIce>(owner, iceKind, keptSpellKind, level);
}

} // namespace tesk::saki_skill
