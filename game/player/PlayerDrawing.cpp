// The heroine's pose: her effects, then the action's drawing or one of 13 animation strips chosen
// from her state.
#include "game/player/PlayerCharacter.h"

#include "game/player/PlayerKit.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/DivImage.h"
#include "engine/game/Graphics3D.h"

#include <cmath>

namespace tesk {

namespace {

constexpr std::int32_t neutralSheet = 7;
constexpr std::int32_t spriteSheet = 0;
constexpr std::int32_t damageSheet = 6;

struct Cell {
    std::int16_t x;
    std::int16_t y;
    std::int8_t frames;
};

// One animation strip; loopBack is handed to AnimationImage together with the frames.
struct StripRow {
    std::int32_t sheet;
    std::int32_t loopBack;
    std::initializer_list<Cell> cells;
};

// The 13 strips in playing order; 128 x 128 cells.
const std::array<StripRow, PlayerCharacter::stripCount>& stripRows() {
    // A row's index is the pose number choosePose() returns and rewindStrips() takes, so moving a
    // row means changing the numbers in both. The static array also keeps the lists behind the
    // cells alive.
    static const std::array<StripRow, PlayerCharacter::stripCount> rows{{
        {neutralSheet,
         0,
         {{896, 0, 8},
          {768, 0, 8},
          {640, 0, 8},
          {512, 0, 8},
          {384, 0, 8},
          {256, 0, 8},
          {128, 0, 8},
          {0, 0, 8}}},
        {neutralSheet, 0, {{384, 512, 12}, {256, 512, 12}, {128, 512, 12}, {0, 512, 12}}},
        {spriteSheet,
         0,
         {{896, 256, 7},
          {768, 256, 7},
          {640, 256, 7},
          {512, 256, 7},
          {384, 256, 7},
          {256, 256, 7},
          {128, 256, 7},
          {0, 256, 7}}},
        {neutralSheet,
         0,
         {{896, 128, 5},
          {768, 128, 5},
          {640, 128, 5},
          {512, 128, 5},
          {384, 128, 5},
          {256, 128, 5},
          {128, 128, 5},
          {0, 128, 5}}},
        {neutralSheet, 0, {{128, 384, 6}, {0, 384, 6}}},
        {neutralSheet, 1, {{384, 384, 10}, {256, 384, 4}}},
        {neutralSheet, 0, {{640, 384, 6}, {512, 384, 6}}},
        {neutralSheet, 0, {{896, 384, 6}, {768, 384, 6}}},
        {damageSheet, 3, {{384, 0, 4}, {256, 0, 4}, {128, 0, 4}, {0, 0, 4}}},
        {damageSheet, 0, {{768, 0, 6}, {640, 0, 6}}},
        {damageSheet, 3, {{256, 128, 4}, {128, 128, 4}, {0, 128, 4}, {896, 0, 4}}},
        {damageSheet, 0, {{512, 128, 6}, {384, 128, 6}}},
        {damageSheet, 3, {{0, 256, 3}, {896, 128, 3}, {768, 128, 3}, {640, 128, 3}}},
    }};
    return rows;
}

} // namespace

// Fills the strips and the two single cells that poseImage() hands out, so it has to run before
// the first draw or update.
void PlayerCharacter::buildStrips() {
    const auto& rows = stripRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        vx::game::AnimationImage::Frames frames;
        for (const Cell& cell : rows[i].cells) {
            frames.push_back({heroineCell(*this, rows[i].sheet, cell.x, cell.y), cell.frames});
        }
        animations[i] = vx::makeShared<vx::game::AnimationImage>(std::move(frames), rows[i].loopBack);
    }
    lyingCell_ = heroineCell(*this, damageSheet, 128, 256);
    stunnedCell_ = heroineCell(*this, damageSheet, 512, 0);
}

// update() advances every strip each frame, shown or not. Strips that are out of use are therefore
// rewound while another pose is drawn, so that they start at their first cell when chosen.
void PlayerCharacter::rewindStrips(std::initializer_list<std::int32_t> strips) {
    for (const std::int32_t strip : strips) {
        animations[static_cast<std::size_t>(strip)]->rewind();
    }
}

void PlayerCharacter::queueEffects(vx::game::Graphics3D& graphics) const {
    // The target marker goes away at game over, while the other effects stay.
    if (!scene->gameOver) {
        drawPlayback(graphics, targetMarker);
    }
    drawPlayback(graphics, keptSpellEffect);
    for (const auto& arrow : layerArrows) {
        drawPlayback(graphics, arrow);
    }
}

void PlayerCharacter::draw(vx::game::Graphics3D& graphics) {
    // The last digit of the countdown decides: 6 to 9 are dark and 0 to 5 normal, so four frames
    // in ten are dimmed and a finished countdown shows no blink.
    const bool blink = invulnerableFrames % 10 > 5;
    TintScope tint(graphics, blink ? 0xFF606060 : 0xFFFFFFFF);
    queueEffects(graphics);
    if (action) {
        // The copy holds the action for the length of its own draw call.
        const vx::SharedPtr<PlayerSkill> running = action;
        running->draw(graphics);
    }
    // Neither an acting nor a bound heroine gets a pose here. Strips 0 and 1 are left running.
    if (action || bindHolders > 0) {
        rewindStrips({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        return;
    }
    drawSprite(graphics, poseImage(choosePose()), facingLeft);
}

// The lying and stunned poses are not strip indices and have to be caught before the array is
// read.
vx::SharedPtr<vx::game::Image> PlayerCharacter::poseImage(std::int32_t pose) const {
    if (pose == lyingPose) {
        return lyingCell_;
    }
    if (pose == stunnedPose) {
        return stunnedCell_;
    }
    return animations[static_cast<std::size_t>(pose)];
}

// The first matching row of the pose table.
std::int32_t PlayerCharacter::choosePose() {
    // A launched heroine in a combo who touches the floor falls through to the airborne poses
    // unless she is blown away or already down.
    const bool groundPose =
        onGround() && (!comboed() || reactionType != launch || isBlownAwayWithTimer() || downFrames > 0);
    if (groundPose) {
        if (std::abs(pushX) > 0.1f) {
            rewindStrips({4, 5, 6, 7});
            // Strip 3 needs a held direction; strip 2 covers movement that goes on without one.
            return walkDirection != 0 ? 3 : 2;
        }
        if (downFrames > 0) {
            return lyingPose;
        }
        if (isBlownAwayWithTimer()) {
            rewindStrips({4, 5, 6, 7, 9, 10, 11});
            return 12;
        }
        if (!comboed()) {
            rewindStrips({2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
            // 30 of 100 HP counts as tired, 31 does not. Exhaustion after a bind counts at any HP.
            const bool tired = static_cast<float>(hp) / static_cast<float>(maxHp) <= 0.3f || exhausted > 0;
            return tired ? 1 : 0;
        }
        rewindStrips({4, 5, 6, 7, 9, 10, 11, 12});
        return 8;
    }
    if (stunFrames >= 1) {
        rewindStrips({2});
        return stunnedPose;
    }
    // Outside a combo the order is wall slide, slow stretch, rising, falling. The slide comes
    // first because its vy of about 0 would otherwise match the slow stretch.
    if (!comboed()) {
        const bool onWall = leftWallFriction > 0.8f || rightWallFriction > 0.8f;
        if (wallSlideFrames > 0 && onWall) {
            rewindStrips({2, 4, 5, 6, 9, 10, 11});
            return 7;
        }
        if (std::abs(vy) < 4.0f) {
            rewindStrips({2, 4, 6, 7, 9, 10, 11});
            return 5;
        }
        if (vy >= 4.0f) {
            rewindStrips({2, 5, 6, 7, 9, 10, 11});
            return 4;
        }
        rewindStrips({2, 4, 7, 9, 10, 11});
        return 6;
    }
    // In a combo the same limit of 4 splits tumbling (10), rising (9) and falling (11).
    if (std::abs(vy) < 4.0f) {
        rewindStrips({2, 9, 11, 12});
        return 10;
    }
    if (vy >= 4.0f) {
        rewindStrips({2, 10, 11, 12});
        return 9;
    }
    rewindStrips({2, 9, 12});
    return 11;
}

} // namespace tesk
