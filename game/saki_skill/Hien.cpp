/*
 * Plays the same rising slash twice, the second run being the first shifted by D = 20 frames.
 * update() counts frames, maps them onto one slash's timeline for moveFor(), and shows one of two
 * held effects per slash. Both slashes use a single attack rect, so its hit history must be
 * emptied between them, and the same history later decides about cancelling.
 */
#include "game/saki_skill/Hien.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SakiHits.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
// of each slash; power 35 + 15 x level.
constexpr RectSpec slashRect{0, {2, 35, 5, 3, 37, 12, 6, 16, 2.0f, 18.0f}, {0, 150, -90, 150}, 7, 9};
constexpr std::int32_t powerPerLevel = 15;
constexpr std::int32_t cost = 12;
constexpr std::int32_t D = Hien::secondDelay;
constexpr std::int32_t effectFollowEnd = 10;
constexpr std::int32_t showFrame = 4;
constexpr std::int32_t endFrame = 50;
constexpr std::int32_t slashEffectId = 35;
constexpr std::int32_t swing12 = 27; // PlayerSE

// The second slash reuses both pictures of the first, with the limit moved by D: 6 becomes 26.
constexpr std::array<PoseCell, 4> hienCells{{{6, 0, 0}, {D, 384, 0}, {D + 6, 0, 0}, {0, 384, 0}}};
constexpr PoseTable hienPose{PlayerImage::sakiAttack1 + 3, 384, 384, hienCells};
constexpr std::array<PoseCell, 1> standCells{{{0, 0, 0}}};
constexpr PoseTable standPose{ownSheet(0), 128, 128, standCells};

} // namespace

Hien::Hien(PlayerCharacter& owner, int level)
    : ArtAction(owner), firstEffect(owner, slashEffectId), secondEffect(owner, slashEffectId),
      spec(withPower(slashRect, slashRect.attack.power + powerPerLevel * level)) {
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    rect = makeLightSlashRect(owner, spec, lightSlashHit);
}

void Hien::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame < effectFollowEnd) {
        firstEffect.follow(h, -10.0f, -20.0f);
    }
    if (frame < D + effectFollowEnd) {
        secondEffect.follow(h, -10.0f, -20.0f);
    }
    if (frame == showFrame || frame == D + showFrame) {
        (frame == showFrame ? firstEffect : secondEffect).show(h, 1.0f);
        playSE(swing12, 0.7f);
    }
    // Frame 27 becomes slash frame 7, so the second slash repeats the first one's dip and rise.
    // Slash frames 10 and from 12 on set nothing and let the last speeds run on.
    moveFor(frame > D ? frame - D : frame);
    if (frame == D + 5) {
        // Falls between the live frames 7 to 9 and 27 to 29; without it, those struck by the first
        // slash would still be on record for the second.
        rect->getCollisionHistory()->clear();
    }
    // As the history was emptied at frame 25, the flag tells only whether the second slash has
    // struck.
    if (cancelFrom(D + 7, !rect->getCollisionHistory()->empty())) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Hien::moveFor(std::int32_t slashFrame) {
    PlayerCharacter& h = heroine();
    if (slashFrame >= 1 && slashFrame <= 6) {
        h.vx = forward(-2.0f);
        h.vy = -2.0f;
    } else if (slashFrame >= 7 && slashFrame <= 9) {
        h.vx = forward(6.0f);
        h.vy = 24.0f;
    } else if (slashFrame == 11) {
        h.vx = forward(2.0f);
        h.vy = 12.0f;
    }
}

void Hien::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    registerArtRect(h, rect, spec, frame);
    // Up to frame 20 the shifted count is 0 or less, ahead of the live frames. The two windows
    // never overlap, so the shared rect is not offered twice in one frame.
    registerArtRect(h, rect, spec, frame - D);
}

void Hien::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), frame == 0 ? standPose : hienPose, frame);
}

} // namespace tesk::saki_skill
