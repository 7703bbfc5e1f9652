/*
 * Pins the incoming heroine to the spot she takes over while only her drawn picture descends. On
 * frame 20 the action ends itself and gives her a downward speed of 10; until then it registers no
 * rectangles.
 */
#include "game/player/PlayerSwap.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/GameScene.h"

#include <algorithm>

namespace tesk {

namespace {
constexpr std::int32_t heldFrames = 19;
} // namespace

PlayerSwap::PlayerSwap(PlayerCharacter& owner, float fromX, float fromY)
    : PlayerSkill(owner), heldX(fromX), heldY(fromY + 0.01f) {
    owner.x = heldX;
    owner.y = heldY;
}

void PlayerSwap::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    if (frame <= heldFrames) {
        h.x = heldX;
        h.y = heldY;
        h.vx = 0.0f;
        h.vy = 0.0f;
        return;
    }
    // A partner who is down gets one of two voice lines at the moment of release.
    if (h.scene->getPartner()->hp <= 0) {
        h.playVoice(h.scene->randomInt(0, 1) == 0 ? 38 : 39, false, 1.0f, 0.0f);
    }
    h.clearAction();
    h.vy = -10.0f;
}

void PlayerSwap::registerRects() {}

void PlayerSwap::draw(vx::game::Graphics3D& graphics) {
    const auto a = static_cast<std::uint32_t>(std::max(frame * 255 / 20, 0));
    // Alpha is capped before the shift so that it stays within the top byte.
    TintScope fade(graphics, std::min(a, 255u) << 24 | 0xFFFFFFu);
    const auto cell = heroineCell(*owner, 7, frame % 12 < 6 ? 512 : 640, 384);
    // The picture starts 190 above her real position on frame 1 and is 10 above it on frame 19.
    owner->drawSpriteRelativeTo(graphics, cell, *owner, 0.0f, static_cast<float>(20 - frame) * 10.0f,
                                owner->facingLeft);
}

} // namespace tesk
