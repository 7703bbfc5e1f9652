/*
 * Plays a throwing pose and, on one frame of it, adds a separate shot to the scene that does the
 * striking. The action counts frames, makes the shot, then ends by cancel or by time; the shot
 * holds no link to the action and keeps its own frame count, so it outlasts the pose. Each update
 * of the shot sets its speed from that count, ages the hit memory and decides whether it lives on,
 * while its rect registration puts the square around its current position.
 */
#include "game/saki_skill/Scythe2.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SpellShot.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/DivImage.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/FileImage.h"

#include <array>
#include <cmath>

namespace tesk::saki_skill {
namespace {

constexpr std::int32_t cost = 30;
constexpr std::int32_t throwFrame = 7, cancelFrame = 8, endFrame = 36;

// {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}; the knock-back
// is set on every hit.
constexpr AttackSpec scytheHit{1, 12, 1, 5, 10, 10, 11, 18, 0.0f, 0.0f};
constexpr float scytheHalf = 65.0f, scytheBox = 30.0f;
constexpr std::int32_t defenceLevel = 10;
// The same number as the stun in scytheHit; changing one without the other alters how repeated
// hits join up.
constexpr std::int32_t rehitFrames = 11;
constexpr std::int32_t flightFrames = 20, scytheLife = 100;
// Frame 1 gives 2 x 19 = 38, frame 10 gives 20 and frame 20 gives 0, so the speeds of the whole
// flight add up to 380.
constexpr float slowDown = 2.0f; // px per frame lost each frame of the flight
constexpr std::int32_t trailFrom = 5, trailEvery = 3;
constexpr float pullShare = 1.0f / 8.0f, pullLift = 3.0f;

namespace fx {
constexpr std::int32_t spin = 110, trail = 109, sparks2 = 23, slashHit3 = 26; // PlayerEffect
} // namespace fx
constexpr float spinScale = 2.0f;

constexpr std::uint32_t cellSize = 128;
constexpr std::int32_t cellCount = 8;

// The throw pose on her second sheet.
constexpr std::array<PoseCell, 2> throwCells{{{6, 0, 512}, {0, 256, 512}}};
constexpr PoseTable throwPose{ownSheet(1), 128, 128, throwCells};

class ScytheShot final : public SpellShot {
public:
    ScytheShot(GameScene& scene, PlayerCharacter& owner, float px, float py, float speed, float angle,
               std::int32_t layer)
        : SpellShot(scene, &owner, px, py, layer, scytheBox), thrownLeft(owner.facingLeft) {
        collides = false; // it never looks at the terrain
        attack = makeAttack(
            scytheHit, [this](const DefenceRect& struck) { onHit(struck); }, DamageType::plain);
        guard(defenceLevel);
        // Scythe2 passes speed 0 and angle 0, so both base values are 0 and the flight comes from
        // the slowDown term alone. A base speed would not be mirrored by thrownLeft.
        baseVx = std::cos(angle) * speed;
        baseVy = std::sin(angle) * speed;
        vx = baseVx;
        vy = baseVy;
        const auto image = vx::makeShared<vx::game::FileImage>(u"data/saki_scythe.png");
        for (std::int32_t k = 0; k < cellCount; ++k) {
            // The cells run down each column before moving right: k = 1 starts at (0, 128), k = 2
            // at (128, 0) and k = 5 at (256, 128).
            cells[static_cast<std::size_t>(k)] = vx::makeShared<vx::game::DivImage>(
                image, static_cast<std::int32_t>(cellSize) * (k / 2),
                static_cast<std::int32_t>(cellSize) * (k % 2), cellSize, cellSize);
        }
        // The spin is shown by an effect object; the shot moves it and stops it when it ends.
        holdEffect(fx::spin);
        // The effect object shares the held playback, so followHeld moves what it shows and the
        // shot's destructor stops it.
        scene.addObject(vx::makeShared<EffectObject>(scene, owner.layer, thrownLeft, spinScale, held));
    }

    void draw(vx::game::Graphics3D& graphics) override {
        drawSprite(graphics, cells[static_cast<std::size_t>(frame % cellCount)], thrownLeft);
    }

    void update() override {
        ++frame;
        followHeld();
        // The first trail appears on frame 6, then 9, 12 and so on, also while the scythe hovers.
        if (frame >= trailFrom && frame % trailEvery == 0) {
            show(playerEffect(fx::trail, {x, y}));
        }
        if (frame <= flightFrames) {
            vx = baseVx + slowDown * static_cast<float>(flightFrames - frame) * (thrownLeft ? -1.0f : 1.0f);
            vy = baseVy;
        } else {
            vx = 0.0f;
            vy = 0.0f;
        }
        // Without this the history would keep every enemy it has struck, and each could be hit
        // just once in the scythe's life.
        attack->getCollisionHistory()->forgetOlderThan(rehitFrames);
        if (frame == scytheLife || !intact) {
            alive = false;
        }
    }

    void registerRects() override { registerBoth(scytheHalf); }

private:
    // Pulls the struck towards the scythe's centre, with its motion and a small lift; this hit
    // already uses the new knock-back.
    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        const Point c = centreOf(struck.rect());
        const Point a = centreOf(attack->rect());
        // Starts from the rect's present values, not from scytheHit, because makeAttack has
        // already put the power through her damage rate.
        AttackSpec spec = attack->spec();
        // With the scythe hovering, an enemy 40 to its right and level with it gets knockX -5 and
        // knockY 3. On frame 10 of a throw to the right, 2 x 20 is added, giving knockX 35.
        spec.knockX = -(c.x - a.x) * pullShare + 2.0f * vx;
        spec.knockY = -(c.y - a.y) * pullShare + 2.0f * vy + pullLift;
        attack->setSpec(spec);
        scene->shakeScreen(11.0f, 2);
        show(playerEffect(fx::sparks2, c));
        show(playerEffect(fx::slashHit3, c), 1.2f);
        playSE(CommonSE::hitS03aB, 0.6f);
        playSE(CommonSE::hitS09, 0.4f);
        offerStruck(struck);
    }

    // Her facing at the moment of the throw; turning round later changes neither the flight nor
    // the drawing.
    bool thrownLeft;
    float baseVx = 0.0f, baseVy = 0.0f;
    std::array<vx::SharedPtr<vx::game::Image>, cellCount> cells;
};

} // namespace

Scythe2::Scythe2(PlayerCharacter& owner) : ArtAction(owner) {
    // Paid as the art starts, six frames before there is a scythe.
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing37a, 0.7f);
}

void Scythe2::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame == throwFrame) {
        h.scene->addShot(vx::makeShared<ScytheShot>(*h.scene, h, h.x, h.y, 0.0f, 0.0f, h.layer));
    }
    // Tested after the throw, so a cancel on a later frame leaves the scythe flying. Once it
    // succeeds, endArt must not run as well.
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::clear);
    }
}

void Scythe2::registerRects() {
    heroine().addBodyRect();
}

void Scythe2::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), throwPose, frame);
}

} // namespace tesk::saki_skill
