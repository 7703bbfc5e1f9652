/*
 * Carries out one sword art from a frame counter. The constructor pays the SP cost, starts sound
 * and voice and builds the attack rect; each update then advances the counter and derives from it
 * the effect's place, her velocity and the ways out, and registerRects passes the same counter on
 * with the rect.
 */
#include "game/sera_skill/Tail.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerSpell.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"
#include "game/sera_skill/Sonic.h"

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 22;
// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec slashRect{0, {3, 115, 8, 7, 60, 14, 12, 36, 60.0f, -80.0f}, {-10, 230, -120, 120}, 11, 15};
constexpr std::int32_t effectFrames = 20;
constexpr std::int32_t lungeFrame = 6;
constexpr std::int32_t endFrame = 33;

namespace fx {
constexpr std::int32_t slash = 91, slashHitRenew = 24, smashHit = 27, sparks = 22, clash = 87;
} // namespace fx

constexpr HitRecipe tailHit{{{{CommonSE::hitS05, 0.9f}}},
                            {{{fx::slashHitRenew}, {fx::smashHit}, {fx::sparks}, {fx::clash}}},
                            HitPoint::midpoint,
                            false,
                            10,
                            33.0f,
                            10};

} // namespace

Tail::Tail(PlayerCharacter& owner) : ArtAction(owner), effect(owner, fx::slash, 0.8f, false) {
    paySp(owner, spCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(randomChoice(*owner.scene, {1, 1}) == 0 ? 59 : 58, true, 1.0f, 0.0f);
    // update dereferences rect from its first call, so the rect has to exist from construction on,
    // although its frames begin at 11.
    rect = makeRecipeRect(owner, slashRect, DamageType::sword, tailHit);
}

void Tail::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame <= effectFrames) {
        effect.follow(h, forward(60.0f), -20.0f);
    }
    // Velocity is set up to frame 2 and once at frame 6; in the other frames this art leaves it as
    // it finds it.
    if (frame <= 2) {
        h.vx = forward(-2.0f);
        h.vy = -2.0f;
    } else if (frame == lungeFrame) {
        h.vx = forward(2.0f);
        h.vy = 6.0f;
    }
    // The return matters at frame 33, where a cancel that succeeds must not be followed by endArt
    // in the same update.
    if (cancelFrom(slashRect.firstFrame, hasHit(*rect))) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Tail::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slashRect, frame);
}

void Tail::draw(vx::game::Graphics3D& graphics) {
    drawAttack5(*this, graphics);
}

} // namespace tesk::sera_skill
