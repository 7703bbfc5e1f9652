/*
 * Splits a swing from the wave it launches. Sonic holds her still, adds one SonicShot to the scene
 * on frame 10 and registers nothing but her body, so all the striking is done by the shot. The
 * shot counts its own frames and carries its own attack and defence rects, which lets it run on
 * after the swing has ended. Its power is worked out once, at launch.
 */
#include "game/sera_skill/Sonic.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"

#include "engine/core/MakeShared.h"

#include <array>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 12;
constexpr std::int32_t launchFrame = 10; // also the first frame of the cancel window
constexpr std::int32_t endFrame = 45;
constexpr float waveVx = 24.0f, waveVy = -16.0f;
// {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back (x the wave's)}
constexpr AttackSpec waveSpec{2, 80, 3, 7, 80, 5, 13, 21, 0.0f, 6.0f};
// Behind the wave's front, fired right.
constexpr LocalBox waveBox{-140, -20, -30, 70};
constexpr std::int32_t liveFrame = 4, waveLife = 30;

namespace fx {
constexpr std::int32_t trail = 92, trail2 = 93, smashHit = 27, sonicHit = 94, lightHit = 89;
} // namespace fx

constexpr HitRecipe waveHit{{{{CommonSE::sha04, 0.8f}, {CommonSE::hitS05, 0.8f}}},
                            {{{fx::smashHit}, {fx::sonicHit}, {fx::lightHit}}},
                            HitPoint::struckCentre,
                            true,
                            0,
                            11.0f,
                            3};

constexpr std::array<PoseCell, 4> attack5Cells{{{5, 0, 0}, {10, 256, 0}, {15, 0, 128}, {0, 256, 128}}};
constexpr PoseTable attack5Pose{20, 256, 128, attack5Cells};

// vx comes in already signed by her facing, so the knock-back of 24 or -24 throws enemies the way
// the wave flies.
AttackSpec waveAt(const PlayerCharacter& owner, float vx) {
    AttackSpec spec = waveSpec;
    spec.power = owner.modifyDealtDamage(spec.power, static_cast<std::int32_t>(DamageType::sword));
    spec.knockX = vx;
    return spec;
}

} // namespace

Sonic::Sonic(PlayerCharacter& owner) : ArtAction(owner) {
    paySp(owner, spCost);
    owner.playSE(PlayerSE::cursor02, 1.0f);
    owner.playSeraVoice(49, true, 1.0f, 0.0f);
}

void Sonic::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Tested before the cancel below, which opens on this same frame; a cancel on frame 10
    // therefore still leaves the wave behind.
    if (frame == launchFrame) {
        h.scene->addShot(vx::makeShared<SonicShot>(h, h.x, h.y, forward(waveVx), waveVy, h.layer));
    }
    // Cleared every frame, so no speed from before the art carries her through the swing.
    h.vx = 0.0f;
    h.vy = 0.0f;
    hangInAir(6);
    if (cancelFrom(launchFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Sonic::registerRects() {
    heroine().addBodyRect();
}

void Sonic::draw(vx::game::Graphics3D& graphics) {
    drawAttack5(*this, graphics);
}

Sonic::SonicShot::SonicShot(PlayerCharacter& owner, float px, float py, float pvx, float pvy,
                            std::int32_t layer)
    : SeraShot(owner, px, py, pvx, pvy, layer, RectKind::player2, waveAt(owner, pvx), waveSpec.level) {
    playSE(CommonSE::fire01, 0.8f);
    // The constructor's parameter hides the member owner, hence this->owner inside the callback.
    attack->onHit = [this](const DefenceRect& struck) {
        runHitRecipe(this->owner, waveHit, *attack, struck);
    };
}

void Sonic::SonicShot::update() {
    ++frame;
    showEffect(fx::trail, 1.0f);
    if (frame % 5 == 0) {
        showEffect(fx::trail2, 1.0f);
    }
    // The wave ends on frame 30, or earlier once it is no longer intact. The trail is still shown
    // on that last frame.
    if (frame == waveLife || !intact) {
        alive = false;
    }
}

void Sonic::SonicShot::registerRects() {
    if (frame < liveFrame) {
        return;
    }
    // The box trails the front on either side: fired right it spans x - 140 to x - 20, fired left
    // x + 20 to x + 140. Only the left edge is mirrored, as the width of 120 is the same both
    // ways.
    const float x0 = firedLeft ? -waveBox.x1 : waveBox.x0;
    const WorldRect box{x + x0, y + waveBox.y0, waveBox.x1 - waveBox.x0, waveBox.y1 - waveBox.y0};
    attack->setRect(box);
    // Both rects share one box, so the wave can be struck exactly where it strikes.
    defence->setRect(box);
    registerBoth();
}

void drawAttack5(const ArtAction& action, vx::game::Graphics3D& graphics) {
    drawPose(graphics, action.heroine(), attack5Pose, action.frame);
}

} // namespace tesk::sera_skill
