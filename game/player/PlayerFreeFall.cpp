/*
 * Runs a timed drop in which she can only steer: update counts frames and applies updateWalk,
 * while registerRects keeps her hittable and ends the skill early on landing.
 */
#include "game/player/PlayerFreeFall.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"

#include <cmath>

namespace tesk {

void PlayerFreeFall::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    const std::int32_t last = h.isEquipped(Item::feather) ? 22 : 30;
    // With the feather the 22nd update ends the skill, so updateWalk runs 21 times.
    if (frame >= last) {
        h.clearAction();
        return;
    }
    h.updateWalk();
}

void PlayerFreeFall::registerRects() {
    owner->addBodyRect();
    if (owner->onGround()) {
        owner->clearAction();
    }
}

void PlayerFreeFall::draw(vx::game::Graphics3D& graphics) {
    // A 15-frame grey pulse between 102 and 255.
    const auto c =
        static_cast<std::uint32_t>(std::cos(static_cast<float>(frame) * 2.0f * 0.20943952f) * 76.5f + 178.5f);
    TintScope pulse(graphics, 0xFF000000u | c << 16 | c << 8 | c);
    drawHeroineCell(graphics, *owner, 7, frame % 12 < 6 ? 512 : 640, 384);
}

} // namespace tesk
