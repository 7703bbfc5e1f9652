/*
 * Collects small helpers that skills and PlayerCharacter call for rectangles, grabs, attack power
 * and drawing. Sprite drawing cuts a 128-pixel cell from a sheet and, where a fade or pulse is
 * wanted, runs inside a TintScope that puts the old tint back. Trail keeps a fixed number of past
 * positions and draws them with such a scope for each.
 */
#include "game/player/PlayerKit.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/SpriteDrawing.h"

#include "engine/core/MakeShared.h"
#include "engine/game/DivImage.h"
#include "engine/game/Graphics3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesk {

namespace {
constexpr std::uint32_t cellSize = 128;
} // namespace

float localDistance(const Character& a, const Character& b) {
    const LocalVector v = a.toLocal(b.x, b.y);
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool heroineTraceEnabled() {
    // The environment is read once, on the first call; later changes have no effect.
    static const bool enabled = std::getenv("KIRUNAVEI_TRACE_HEROINE") != nullptr;
    return enabled;
}

void Trail::push(TrailPoint point) {
    // One point leaves for each that enters, so the length set in the constructor holds and the
    // deque is never empty here.
    points_.pop_front();
    points_.push_back(point);
}

void Trail::draw(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& sheet, std::int32_t x0,
                 std::int32_t x1, std::int32_t y, float depth) const {
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const TrailPoint& point = points_[i];
        if (point.cell == -1) {
            continue;
        }
        const auto alpha = static_cast<std::uint32_t>(std::clamp(static_cast<int>(i) * 128 / 5, 0, 255));
        TintScope fade(graphics, alpha << 24 | 0xFFFFFFu);
        const auto cell =
            vx::makeShared<vx::game::DivImage>(sheet, (point.cell & 2) != 0 ? x1 : x0, y, cellSize, cellSize);
        // Older points get a larger depth offset: 5 for the oldest, down to 2 for the newest one
        // drawn.
        drawSpriteQuad(graphics, cell, point.x, point.y, depth + static_cast<float>(5 - static_cast<int>(i)),
                       (point.cell & 1) != 0);
    }
}

vx::SharedPtr<DefenceRect> makeHurtRect(PlayerCharacter& owner) {
    // The callback holds a reference to the owner, so the owner must outlive any use of this
    // rectangle.
    return vx::makeShared<DefenceRect>(&owner, std::uint8_t{0}, 0.0f, 0.0f, 0.0f, 0.0f, 0,
                                       [&owner](const AttackRect& attack) { owner.onAttacked(attack); });
}

WorldRect lowerBody(const Character& owner) {
    return {owner.x - 32.0f, owner.y - 80.0f, 64.0f, 80.0f};
}

void takeGrab(FightingCharacter& held, DefenceRect& rect) {
    // Raises a short timer to 2 but leaves a longer one alone.
    held.comboTimer = std::max(held.comboTimer, 2);
    held.stunFrames = 0;
    held.downFrames = 0;
    held.groundFrames = 0;
    held.vx = 0.0f;
    held.vy = 0.0f;
    held.reactionType = FightingCharacter::bind;
    rect.active = false;
}

std::int32_t attackPower(const PlayerCharacter& owner, std::int32_t base) {
    // The division drops the fraction before the minimum applies: base 5 at 90 percent gives 4,
    // and base 1 at 50 percent gives 0, raised to 1.
    return std::max(1, base * baseDealtDamagePercent(owner.equipment) / 100);
}

vx::SharedPtr<vx::game::Image> heroineCell(const PlayerCharacter& owner, std::int32_t sheet, std::int32_t x,
                                           std::int32_t y) {
    return vx::makeShared<vx::game::DivImage>(owner.getHeroineImage(sheet), x, y, cellSize, cellSize);
}

void drawHeroineCell(vx::game::Graphics3D& graphics, const PlayerCharacter& owner, std::int32_t sheet,
                     std::int32_t x, std::int32_t y) {
    owner.drawSprite(graphics, heroineCell(owner, sheet, x, y), owner.facingLeft);
}

TintScope::TintScope(vx::game::Graphics3D& graphics, std::uint32_t argb)
    : graphics_(graphics), saved_(graphics.tint.value) {
    graphics_.tint.modulate(vx::game::Color(argb));
}

TintScope::~TintScope() {
    // Restores the saved value outright, so tint changes made inside the scope are dropped too.
    graphics_.tint = vx::game::Color(saved_);
}

} // namespace tesk
