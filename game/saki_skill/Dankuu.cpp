/*
 * Runs a hopping spin attack on one frame counter. The constructor pays the SP and builds five
 * attack rects up front, a weak core and four strong ring sides, which registerRects then offers
 * during their frames. Hits come back through two callbacks, grazeHit for the core and ringHit for
 * the ring. The effect also exists from the start but stays paused until its frame comes, and
 * stops again while a ring hit holds her physics.
 */
#include "game/saki_skill/Dankuu.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SakiHits.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/EffectPlayback.h"

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames;
// the ring's power is 80 + 21 x level.
constexpr RectSpec coreRect{0, {1, 10, 1, 7, 20, 5, 2, 4, 2.0f, 2.0f}, {-80, 80, -100, 60}, 18, 19};
constexpr AttackSpec ringValues{2, 80, 10, 7, 60, 10, 12, 38, 20.0f, 12.0f};
constexpr std::array<RectSpec, 4> ringRects{{
    {0, ringValues, {-120, 120, 140, 220}, 18, 19},   // top
    {0, ringValues, {160, 240, -140, 100}, 18, 19},   // front
    {0, ringValues, {-120, 120, -260, -180}, 18, 19}, // bottom
    {0, ringValues, {-240, -160, -140, 100}, 18, 19}, // back
}};
// Level 1 gives a power of 101 and level 3 gives 143.
constexpr std::int32_t ringPerLevel = 21;
constexpr std::int32_t cost = 12;
constexpr std::int32_t hopFrame = 3;
constexpr std::int32_t soundFrame = 16;
constexpr std::int32_t effectFrom = 10;
constexpr std::int32_t endFrame = 34;
constexpr std::int32_t artEffectId = 10;
constexpr std::int32_t swing19h = 44; // PlayerSE

constexpr std::array<PoseCell, 3> cells{{{7, 0, 0}, {17, 384, 0}, {0, 0, 384}}};
constexpr PoseTable pose{PlayerImage::sakiAttack1, 384, 384, cells};

// The heavy slash's hit three quarters of the way from her to the struck rect.
void ringHit(PlayerCharacter& heroine, const DefenceRect& struck) {
    if (struck.kind != RectKind::enemy) {
        return;
    }
    const WorldRect r = struck.rect();
    // Her position counts once and the rect's centre three times, over four: with her at 0 and the
    // centre at 100 the effects appear at 75.
    const float x = (heroine.x + 3.0f * (r.x + r.w * 0.5f)) * 0.25f;
    const float y = (heroine.y + 3.0f * (r.y + r.h * 0.5f)) * 0.25f;
    heroine.scene->playSE(CommonSE::hitS05, 0.9f);
    for (const std::int32_t effect : {116, 27, 22, 87}) {
        heroine.addEffectObject(effect, x, y, heroine.depth);
    }
    // registerRects reads this too and pauses the art's effect until it has run down to zero.
    heroine.physicsOffFrames = 8;
    heroine.scene->shakeScreen(33.0f, 10);
    offerStruck(heroine, struck);
}

} // namespace

Dankuu::Dankuu(PlayerCharacter& owner, int level)
    : ArtAction(owner), artEffect(owner, artEffectId, 1.6f, true) {
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(49, true, 1.0f, 0.0f);
    // The callbacks hold the owner by reference, so the rects must not outlive her.
    core = makeArtRect(owner, coreRect, DamageType::plain,
                       [&owner](const DefenceRect& struck) { grazeHit(owner, struck); });
    auto callback = [&owner](const DefenceRect& struck) { ringHit(owner, struck); };
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The core has to exist before this loop, since its collision history is handed to each
        // ring rect. Separate histories would let one enemy take the core and several sides.
        ring[i] = makeArtRect(owner, withPower(ringRects[i], ringValues.power + ringPerLevel * level),
                              DamageType::plain, callback, core->getCollisionHistory());
    }
}

void Dankuu::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    artEffect.follow(h);
    // Velocity is set on this one frame and not touched again here, so she is already moving well
    // before the rects open on frame 18.
    if (frame == hopFrame) {
        h.vx = forward(5.0f);
        h.vy = 12.0f;
    }
    if (frame == soundFrame) {
        playSE(swing19h, 1.0f);
    }
    // Tested from the first frame, with the core's hit as the condition. After a cancel the end
    // test below must not run, or it would end an action that has already been left.
    if (cancelFrom(1, hasHit(*core))) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Dankuu::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The table row still serves for the box and the frames, as the level changes the power
        // alone.
        registerArtRect(h, ring[i], ringRects[i], frame);
    }
    registerArtRect(h, core, coreRect, frame);
    // Worked out anew on each call, so the effect resumes by itself once she is past frame 10 and
    // no physics stop is left.
    artEffect.playback()->setPaused(h.physicsOffFrames > 0 || frame < effectFrom);
}

void Dankuu::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), pose, frame);
}

} // namespace tesk::saki_skill
