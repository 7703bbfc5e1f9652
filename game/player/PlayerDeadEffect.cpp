/*
 * Stands in for a heroine without HP as a fighting body of its own in the scene. Each frame
 * update() sets the physics values, watches for the end of a bind and notes whether the body
 * rests, then registerRects() places the hurtbox and writes the body's position back to her. Hits
 * arrive through the hurtbox's callback, and the damage is shared with her HP. The body and the
 * heroine read each other's state through a plain pointer, so she has to outlive it.
 */
#include "game/player/PlayerDeadEffect.h"

#include "game/front/GameConfig.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {

// Sheet index given to heroineCell() for every cell of the body.
constexpr std::int32_t damageSheet = 6;

struct BodyCell {
    std::int16_t x;
    std::int16_t y;
    std::int8_t frames;
};

// Rising, tumbling, falling and bounce strips of the damage sheet.
const std::array<std::initializer_list<BodyCell>, 4>& bodyStrips() {
    // The row order has to match the Strip enum, whose values index the animations built from
    // these rows.
    static const std::array<std::initializer_list<BodyCell>, 4> strips{{
        {{768, 0, 6}, {640, 0, 6}},
        {{256, 128, 4}, {128, 128, 4}, {0, 128, 4}, {896, 0, 4}},
        {{512, 128, 6}, {384, 128, 6}},
        {{128, 256, 3}, {0, 256, 3}, {896, 128, 3}, {768, 128, 3}, {640, 128, 3}},
    }};
    return strips;
}

enum Strip { rising, tumbling, falling, bounce };

} // namespace

PlayerDeadEffect::PlayerDeadEffect(PlayerCharacter& heroine)
    : FightingCharacter(*heroine.scene, heroine.layer, 100), heroine(&heroine) {
    hp = std::min(maxHp, -1);
    x = heroine.x;
    y = heroine.y;
    width = heroine.width;
    height = heroine.height;
    depth = heroine.depth;
    facingLeft = heroine.facingLeft;
    // The callback holds a bare this, so the rect may be hit only while the body exists.
    bodyRect = vx::makeShared<DefenceRect>(this, std::uint8_t{0}, 0.0f, 0.0f, 0.0f, 0.0f, 0,
                                           [this](const AttackRect& attack) { onAttacked(attack); });
    const auto& strips = bodyStrips();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        vx::game::AnimationImage::Frames frames;
        for (const BodyCell& cell : strips[i]) {
            frames.push_back({heroineCell(heroine, damageSheet, cell.x, cell.y), cell.frames});
        }
        animations[i] = vx::makeShared<vx::game::AnimationImage>(std::move(frames), 0);
    }
    lyingCell_ = heroineCell(heroine, damageSheet, 128, 256);
    stunnedCell_ = heroineCell(heroine, damageSheet, 512, 0);
}

PlayerDeadEffect::~PlayerDeadEffect() = default;

void PlayerDeadEffect::update() {
    dampingX = 0.04f;
    dampingY = 0.01f;
    gravity = 0.75f;
    terrainFriction = true;
    pushX = 0.0f;
    // Set again each frame, so damage from earlier hits does not add up in the body's own hp; the
    // lasting loss is in the heroine's.
    hp = -1;
    bodyRect->active = true;
    const bool bound = heroine->isBound();
    if (wasBound && !bound) {
        // The binder let the body go: thrown back.
        vx = 0.0f;
        vy = 0.0f;
        // She is thrown away from where she faces, with the same speeds and timers that
        // PlayerCharacter::releaseFromBind() uses.
        knockX = heroine->facingLeft ? 16.0f : -16.0f;
        knockY = 12.0f;
        reactionType = launch;
        stunFrames = 1;
        comboTimer = 20;
        groundFrames = 0;
        downFrames = 0;
        heroine->playSE(PlayerSE::released, 1.0f);
    }
    for (auto& strip : animations) {
        strip->advance();
    }
    // Once she has HP again the body gives up its place.
    if (heroine->hp > 0) {
        alive = false;
    }
    heroine->bodyAtRest = comboTimer < 0 || downFrames > 0;
    wasBound = bound;
}

void PlayerDeadEffect::registerRects() {
    const bool resting = comboTimer < 0 || downFrames > 0;
    // A resting body gets a wider, lower box. With width 60 and height 90 it is 120 by 60 from (x
    // - 60, y - 60); in flight it is 90 by 60 from (x - 45, y - 30).
    bodyRect->setRect(
        resting ? WorldRect{x - width, y - 2.0f * height / 3.0f, 2.0f * width, 2.0f * height / 3.0f}
                : WorldRect{x - 0.75f * width, y - height / 3.0f, 1.5f * width, 2.0f * height / 3.0f});
    if (GameConfig::instance().watchMode) {
        if (heroine->isBound()) {
            scene->hitManager().addBoundDefenceRect(bodyRect);
        } else {
            addDefenceRect(bodyRect);
        }
    }
    // Copied outside watch mode too, because the partner's help and warp measure their distance to
    // the heroine's own position.
    heroine->x = x;
    heroine->y = y;
}

void PlayerDeadEffect::applyDamage(std::int32_t damage) {
    hp -= damage;
    comboDamage += damage;
    ++comboHits;
    // Integer division rounds the half down: 25 damage costs her 12, and 1 costs nothing. The min
    // keeps her HP from passing maxHp.
    heroine->hp = std::min(heroine->maxHp, heroine->hp - damage / 2);
}

void PlayerDeadEffect::onAttacked(const AttackRect& attack) {
    const bool grab = attack.reactionType == bind;
    if (grab) {
        takeGrab(*this, *bodyRect);
    } else {
        receiveAttack(attack);
    }
    // Without a running combo the attack leaves no reaction to voice.
    if (comboTimer < 0) {
        return;
    }
    physicsOffFrames = 0;
    if (!grab) {
        heroine->hurtThisFrame = true;
        const auto current = scene->getPlayer();
        const float dx = current->x - x;
        const float dy = current->y - y;
        heroine->playVoice(11 + scene->randomInt(0, 2), true, distanceVolume(std::sqrt(dx * dx + dy * dy)),
                           0.0f);
    }
}

vx::SharedPtr<vx::game::Image> PlayerDeadEffect::pose() const {
    const auto strip = [this](Strip s) -> vx::SharedPtr<vx::game::Image> { return animations[s]; };
    const bool ground = floorNormalY > 0.88f;
    // A launched body that still touches the floor but has not bounced yet is drawn with the
    // airborne poses.
    const bool tossed =
        ground && reactionType == launch && (comboTimer < 0 || groundFrames < 1) && downFrames < 1;
    if (!ground || tossed) {
        if (stunFrames >= 1) {
            return stunnedCell_;
        }
        // Speeds of 4 and more pick rising or falling by sign; the slow stretch around the top of
        // the arc tumbles.
        if (std::abs(vy) >= 4.0f) {
            return strip(vy > 0.0f ? rising : falling);
        }
        return strip(tumbling);
    }
    if (comboTimer >= 0 && reactionType == launch && groundFrames >= 1) {
        return strip(bounce);
    }
    return lyingCell_;
}

void PlayerDeadEffect::draw(vx::game::Graphics3D& graphics) {
    if (heroine->isBound()) {
        return;
    }
    TintScope dim(graphics, GameConfig::instance().watchMode ? 0xFFFFFFFF : 0xFF808080);
    drawSprite(graphics, pose(), facingLeft);
}

} // namespace tesk
