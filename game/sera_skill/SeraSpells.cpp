#include "game/sera_skill/SeraSpells.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::sera_skill {
namespace {

// chant frames, SP, voice, kept kind (none), chant effect, ready effect
constexpr SpellSpec windChant{30, 28, 71, PlayerCharacter::noKeptSpell, 57, 63};

constexpr std::int32_t shotFrame = 4;
constexpr std::int32_t castCancelFrame = 10;
constexpr std::int32_t castEnd = 60;
constexpr float windAhead = 200.0f;

// {reaction, power (+6 a level), armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr AttackSpec windSpec{2, 32, 1, 6, 60, 0, 6, 18, 0.0f, 8.0f};
constexpr std::int32_t windPerLevel = 6;
constexpr std::int32_t windFirst = 10, windLast = 30, windPeriod = 5;
constexpr std::int32_t windLife = 80;

namespace fx {
constexpr std::int32_t actWind = 69, wind = 124;
} // namespace fx
namespace se {
constexpr std::int32_t swing = 31;
} // namespace se

constexpr HitRecipe windHit{{{{CommonSE::hitS03a, 0.8f}}}, {{{CommonEffect::hitWind, true}}},
                            HitPoint::struckCentre, true, 0, 12.0f, 4, 0, false};

constexpr std::array<PoseCell, 1> attack9Cells{{{0, 0, 0}}};
constexpr PoseTable attack9Pose{24, 128, 128, attack9Cells};

AttackSpec holySpec(const PlayerCharacter& owner, AttackSpec spec, std::int32_t extra) {
    spec.power = owner.modifyDealtDamage(spec.power + extra, static_cast<std::int32_t>(DamageType::holy));
    return spec;
}

} // namespace

SpellWind1::SpellWind1(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, windChant, vx::makeShared<ActWind1>(owner, level)) {}

void SeraCast::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    h.vx = 0.0f;
    h.vy = 0.0f;
    hangInAir(6);
    cast();
}

void SeraCast::registerRects() { heroine().addBodyRect(); }

void SeraCast::draw(vx::game::Graphics3D& graphics) { drawPose(graphics, heroine(), attack9Pose, frame); }

void targetOrAhead(const ArtAction& action, float ahead, float up, float& x, float& y) {
    const PlayerCharacter& h = action.heroine();
    if (const auto target = h.getTarget()) {
        x = target->x;
        y = target->y;
        return;
    }
    x = h.x + action.forward(ahead);
    y = h.y + up;
}

bool ActWind1::cast() {
    PlayerCharacter& h = heroine();
    if (frame == 1) {
        h.playSE(PlayerSE::cursor02, 1.0f);
        h.playSeraVoice(58, false, 1.0f, 0.0f);
        h.addEffectObject(fx::actWind, 0.8f);
    }
    if (frame == shotFrame) {
        float sx = 0.0f, sy = 0.0f;
        targetOrAhead(*this, windAhead, 0.0f, sx, sy);
        h.scene->addShot(vx::makeShared<Wind1Slash>(h, sx, sy, h.layer, level));
    }
    if (cancelFrom(castCancelFrame)) {
        return true;
    }
    if (frame >= castEnd) {
        h.clearAction();
        return true;
    }
    return false;
}

ActWind1::Wind1Slash::Wind1Slash(PlayerCharacter& owner, float px, float py, std::int32_t layer, std::int32_t level)
    : SeraShot(owner, px, py, 0.0f, 0.0f, layer, RectKind::player2, holySpec(owner, windSpec, windPerLevel * level),
               0) {
    width = 10.0f;
    height = 10.0f;
    attack->onHit = [this](const DefenceRect& struck) { runHitRecipe(this->owner, windHit, *attack, struck); };
}

ActWind1::Wind1Slash::~Wind1Slash() {
    if (effect) {
        effect->stop();
    }
}

void ActWind1::Wind1Slash::update() {
    ++frame;
    if (effect) {
        effect->update();
    }
    if (frame >= 7 && frame <= 27 && frame % windPeriod == 2) {
        owner.playSE(se::swing, 1.0f);
    }
    if (frame >= windFirst && frame <= windLast && frame % windPeriod == 0) {
        attack->getCollisionHistory()->clear(); // each pulse may strike again
    }
    if (frame == windLife) {
        alive = false;
    }
}

void ActWind1::Wind1Slash::registerRects() {
    if (frame == 1) {
        effect = owner.createEffect(fx::wind, x, y, depth);
        for (int i = 0; i < 4; ++i) {
            effect->update();
        }
        effect->setScale(firedLeft ? -1.0f : 1.0f, 1.0f, 1.0f);
        vx = 0.0f;
        vy = 0.0f;
    }
    if (frame >= windFirst && frame <= windLast) {
        const WorldRect box{x - 60.0f, y - 80.0f, 120.0f, 160.0f};
        attack->setRect(box);
        defence->setRect(box);
        addAttackRect(attack); // enemy attacks never reach the whirlwind
    }
    if (effect) {
        effect->setLocation(x, y, depth);
    }
}

void ActWind1::Wind1Slash::draw(vx::game::Graphics3D& graphics) { drawPlayback(graphics, effect); }

} // namespace tesk::sera_skill
