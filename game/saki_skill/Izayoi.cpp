/*
 * Runs a fixed timeline on one frame count: a charge standing still, a dash with a cut, then a
 * barrage on the target. The cut's hit history, read at frame 36 by decide(), settles whether the
 * art goes on or is cleared. From then on track() steers her and throwSlash() adds independent
 * shots to the scene, each with its own rect, effect and short life. A shot that strikes an enemy
 * can make it her target, which redirects both the steering and the later shots.
 */
#include "game/saki_skill/Izayoi.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSpell.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>
#include <cmath>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec cutRect{0, {2, 16, 5, 0, 80, 14, 4, 44, -0.0f, 32.0f}, {-60, 180, -80, 100}, 15, 17};
constexpr AttackSpec slashValues{1, 66, 8, 10, 80, 20, 16, 16, 0.0f, 10.0f};
constexpr float slashHalf = 80.0f;
constexpr std::int32_t cost = 100;
constexpr std::int32_t restartFrame = 7;
constexpr std::int32_t stillUntil = 10;
constexpr std::int32_t dashFrame = 14;
constexpr std::int32_t decisionFrame = 36;
constexpr std::int32_t moonFrame = 48;
// Throws fall on 36, 48, 54 and so on to 132: 17 multiples of 6 less the skipped 42, hence 16.
constexpr std::int32_t barrageFrom = 36, barrageTo = 132, barrageEvery = 6, skippedFrame = 42;
constexpr std::int32_t trackTo = 140;
constexpr std::int32_t springFrame = 140;
constexpr std::int32_t cancelFrame = 145;
constexpr std::int32_t endFrame = 163;
constexpr std::int32_t exemptFrames = 16;
constexpr std::int32_t swing29 = 9; // PlayerSE

namespace fx {
constexpr std::int32_t slash = 30, cutIn = 111, moon = 120, izayoi0 = 112, izayoiHit = 116, sparks = 22;
constexpr std::int32_t slashHitRenew = 24, clash = 87, blood = 117, blood2 = 118;
} // namespace fx

constexpr HitRecipe cutHit{{{{CommonSE::hitS05, 0.9f}}},
                           {{{fx::slashHitRenew}, {fx::sparks}, {fx::clash}}},
                           HitPoint::midpoint,
                           false,
                           3,
                           33.0f,
                           10};

// Start offset and velocity of each slash variant, facing right.
struct Approach {
    float dx, dy, vx, vy;
};
// Each start and velocity bring the slash close to the aimed point: after four moves variant 0 is
// at (0, -250 + 200) = (0, -50) and variant 1 at (-56, -8). All four are then within slashHalf on
// both axes, so the box covers the point.
constexpr std::array<Approach, 4> approaches{
    {{0, -250, 0, 50}, {-200, -40, 36, 8}, {240, -40, -48, 0}, {-40, 200, 0, -40}}};

constexpr std::array<PoseCell, 1> chargeCells{{{0, 0, 0}}};
constexpr PoseTable chargePose{PlayerImage::sakiAttack1 + 8, 128, 128, chargeCells};
constexpr std::array<PoseCell, 3> cutCells{{{15, 384, 0}, {35, 0, 384}, {0, 384, 384}}};
constexpr PoseTable cutPose{PlayerImage::sakiAttack1 + 4, 384, 384, cutCells};
constexpr std::array<PoseCell, 6> fallCells{
    {{0, 512, 512}, {0, 640, 512}, {0, 256, 512}, {0, 384, 512}, {0, 768, 512}, {0, 896, 512}}};
// One cell per table, so the index picked by fallPose() alone decides the picture, whatever frame
// is passed on.
constexpr std::array<PoseTable, 6> fallPoses{{
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(0, 1)},
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(1, 1)},
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(2, 1)},
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(3, 1)},
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(4, 1)},
    {ownSheet(0), 128, 128, std::span(fallCells).subspan(5, 1)},
}};
// Looked up by the slash's variant, 0 to 3, and not by a frame count.
constexpr std::array<PoseCell, 4> slashCells{{{0, 0, 0}, {1, 384, 0}, {2, 0, 384}, {3, 384, 384}}};
constexpr PoseTable slashPose{PlayerImage::sakiAttack1 + 2, 384, 384, slashCells};

// Slow movement gets a still picture, faster movement alternates between two every 6 frames. With
// vy = -10, frame 146 (146 % 12 = 2) gives index 4 and frame 150 (remainder 6) gives 5.
const PoseTable& fallPose(float vy, std::int32_t frame) {
    const bool firstHalf = frame % 12 <= 5;
    if (std::fabs(vy) < 4.0f) {
        return fallPoses[vy > 0.0f ? 0 : 1];
    }
    if (vy > 0.0f) {
        return fallPoses[firstHalf ? 2 : 3];
    }
    return fallPoses[firstHalf ? 4 : 5];
}

} // namespace

void darkenForExArt(GameScene& scene, std::int32_t length, std::int32_t peak) {
    const Darkening& d = scene.darkening;
    // Peaks are not compared; a kind above 0 with time left is what blocks. Of 65 frames, 59
    // elapsed leave 6 and keep the old darkening, while 60 leave 5 and let the new one start.
    if (d.kind > 0 && d.duration - d.elapsed > 5) {
        return;
    }
    scene.startDarkening(length, peak);
}

Izayoi::Izayoi(PlayerCharacter& owner)
    : ArtAction(owner), strikeX(owner.x), strikeY(owner.y), slashEffect(owner, fx::slash) {
    GameScene& scene = *owner.scene;
    paySp(owner, cost);
    scene.playSE(CommonSE::power32, 0.7f);
    owner.playVoice(6 + static_cast<std::int32_t>(randomChoice(scene, {1, 1})), true, 1.0f, 0.0f);
    auto cutIn = vx::makeShared<EffectObject>(
        scene, owner.layer, owner.createEffect(fx::cutIn, owner.x, owner.y - 65.0f, owner.depth),
        owner.facingLeft, 0.8f);
    cutIn->stopExemptFrames = exemptFrames;
    scene.requestTimeStop();
    scene.addObject(cutIn);
    rect = makeRecipeRect(owner, cutRect, DamageType::plain, cutHit);
    darkenForExArt(scene, 65, 191);
    owner.stopExemptFrames = exemptFrames;
    scene.requestTimeStop();
}

void Izayoi::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Plays frames 1 to 6 twice, so from here on the count runs 6 behind the updates: the dash at
    // frame 14 comes on update 20. Without the flag the art would loop here for ever.
    if (frame == restartFrame && !restarted) {
        frame = 1;
        restarted = true;
    }
    slashEffect.follow(h);
    // Has to come before the barrage check, which also fires on frame 36, and must return at once
    // because decide() has already cleared the action.
    if (frame == decisionFrame && !decide()) {
        return;
    }
    const auto target = h.getTarget();
    if (frame == moonFrame && target) {
        h.addEffectObject(fx::moon, target->x, target->y, target->depth);
    }
    if (frame <= stillUntil) {
        h.vx = 0.0f;
        h.vy = 0.0f;
    }
    if (frame == dashFrame) {
        playSE(swing29, 0.9f);
        // Turning comes first, since both the effect's mirroring and forward() depend on her
        // facing.
        turnToHeldDirection();
        slashEffect.show(h, 0.8f, 4);
        h.vx = forward(38.0f);
        h.vy = 5.0f;
    }
    if (frame >= decisionFrame && frame <= trackTo) {
        track();
    }
    if (frame % barrageEvery == 0 && frame >= barrageFrom && frame <= barrageTo && frame != skippedFrame) {
        throwSlash();
    }
    // Placed after track(), which still runs on frame 140 and would otherwise overwrite the leap's
    // vy.
    if (frame == springFrame) {
        h.vy = 60.0f;
    } else if (frame == cancelFrame) {
        h.vy = 5.0f;
    }
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

// The barrage needs a target and a cut that struck; else the art is over at once.
bool Izayoi::decide() {
    PlayerCharacter& h = heroine();
    const auto target = h.getTarget();
    if (!target || !hasHit(*rect)) {
        h.clearAction();
        return false;
    }
    strikeX = target->x;
    strikeY = target->y;
    darkenForExArt(*h.scene, 120, 255);
    return true;
}

// A quarter of the way to 100 below the target each frame.
void Izayoi::track() {
    PlayerCharacter& h = heroine();
    const auto target = h.getTarget();
    // With the target 400 away the speed is 100; without a target she is held in place.
    h.vx = target ? (target->x - h.x) * 0.25f : 0.0f;
    h.vy = target ? (target->y - 100.0f - h.y) * 0.25f : 0.0f;
}

void Izayoi::throwSlash() {
    PlayerCharacter& h = heroine();
    // Frame 36 gives 0, raised to 1, and 48 gives 2, so the numbers run 1 to 16 without a gap and
    // each of the four variants comes up four times.
    const std::int32_t n = std::max((frame - barrageFrom) / barrageEvery, 1);
    float px = h.x;
    // Fallback without a target: track() aims her 100 below it, so this is about where it would
    // be.
    float py = h.y + 100.0f;
    if (const auto target = h.getTarget()) {
        strikeX = target->x;
        strikeY = target->y;
        px = strikeX;
        py = strikeY;
    }
    h.scene->addShot(vx::makeShared<IzayoiSlash>(*h.scene, &h, px, py, h.layer, n));
}

// No body rect during the whole art.
void Izayoi::registerRects() {
    // Once the cut has struck it is no longer offered, but its history stays for decide() to read.
    if (!hasHit(*rect)) {
        registerArtRect(heroine(), rect, cutRect, frame);
    }
}

void Izayoi::draw(vx::game::Graphics3D& graphics) {
    const PlayerCharacter& h = heroine();
    const PoseTable& table = frame <= 13 ? chargePose : frame <= 145 ? cutPose : fallPose(h.vy, frame);
    drawPose(graphics, h, table, frame);
}

Izayoi::IzayoiSlash::IzayoiSlash(GameScene& scene, PlayerCharacter* owner, float px, float py,
                                 std::int32_t layer, std::int32_t number)
    : Shot(scene, layer, RectKind::player2), variant(number % 4), mirrored(owner->facingLeft), owner(owner) {
    AttackSpec values = slashValues;
    values.power = owner->modifyDealtDamage(values.power, static_cast<std::int32_t>(DamageType::plain));
    rect = vx::makeShared<AttackRect>(RectKind::player2, WorldRect{}, values, scene);
    const Approach& a = approaches[static_cast<std::size_t>(variant)];
    const float side = mirrored ? -1.0f : 1.0f;
    x = px + side * a.dx;
    y = py + a.dy;
    vx = side * a.vx;
    vy = a.vy;
    effect = owner->createEffect(fx::izayoi0 + variant, px, py, depth);
    effect->setScale(0.9f * side, 0.9f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        effect->update();
    }
    width = 10.0f;
    height = 10.0f;
    collides = true;
    stopOnFloor = true;
    owner->playSE(swing29, 0.6f);
    // The callback holds a bare pointer to this slash, so it may run only while the slash exists.
    rect->onHit = [this](const DefenceRect& struck) { onHit(struck); };
}

void Izayoi::IzayoiSlash::update() {
    ++frame;
    if (frame == 3 && effect) {
        // From here the scene shares the effect, which can therefore outlast the slash, gone at
        // frame 8.
        scene->addObject(vx::makeShared<EffectObject>(*scene, layer, mirrored, 0.9f, effect));
    }
    if (frame == 8) {
        alive = false;
    }
}

void Izayoi::IzayoiSlash::registerRects() {
    if (frame == 3 || frame == 4) {
        rect->setRect({x - slashHalf, y - slashHalf, 2.0f * slashHalf, 2.0f * slashHalf});
        addAttackRect(rect);
    }
    // Set beside the rect, so picture and hit box use the same position.
    effect->setLocation(x, y, depth);
}

void Izayoi::IzayoiSlash::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, effect);
    drawSprite(graphics, owner->resources().poses.cell(*owner, slashPose, variant), mirrored);
}

void Izayoi::IzayoiSlash::onHit(const DefenceRect& struck) {
    if (struck.kind != RectKind::enemy) {
        return;
    }
    const WorldRect r = struck.rect();
    const float hx = r.x + r.w * 0.5f;
    const float hy = r.y + r.h * 0.5f;
    auto hit = owner->createEffect(fx::izayoiHit, hx, hy, depth);
    for (int i = 0; i < 3; ++i) {
        hit->update();
    }
    scene->shakeScreen(33.0f, 10);
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, std::move(hit), false, 1.0f));
    for (const std::int32_t id : {fx::sparks, fx::blood, fx::blood2}) {
        owner->addEffectObject(id, hx, hy, owner->depth);
    }
    playSE(CommonSE::hitS05, 0.6f);
    playSE(CommonSE::hitS09, 0.6f);
    // With no enemy found for the struck rect, the present target stays.
    if (auto enemy = struckEnemy(*scene, struck)) {
        owner->setTarget(enemy);
    }
}

} // namespace tesk::saki_skill
