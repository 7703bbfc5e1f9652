#pragma once
// Pieces the heroines' movement states and arts share: the afterimage trail, the damage rate of
// an attack, cells of the heroine's sheets and effect spawning.
#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <deque>

namespace vx::game {
class Graphics3D;
class Image;
} // namespace vx::game

namespace tesk {

class Character;
class DefenceRect;
class FightingCharacter;
class PlayerCharacter;
struct WorldRect;

// Length of b relative to a (toLocal).
float localDistance(const Character& a, const Character& b);
// The position and HP lines on stderr, switched on by KIRUNAVEI_TRACE_HEROINE.
bool heroineTraceEnabled();

// One afterimage: cell -1 empty, else bit 1 the second cell and bit 0 mirrored.
struct TrailPoint {
    std::int32_t cell = -1;
    float x = 0.0f;
    float y = 0.0f;
};

// The heroine's last five positions, oldest first.
class Trail {
public:
    static constexpr std::size_t length = 5;
    Trail() : points_(length) {}
    // Drops the oldest point and appends this one.
    void push(TrailPoint point);
    const std::deque<TrailPoint>& points() const { return points_; }
    // The four older points, faded from 0 up to 76 alpha, cells (x0 or x1, y) of the image;
    // the newest point is not drawn.
    void draw(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& sheet, std::int32_t x0,
              std::int32_t x1, std::int32_t y, float depth) const;

private:
    std::deque<TrailPoint> points_;
};

// An empty hurt rectangle of hers (kind 0, level 0) that passes hits to onAttacked.
vx::SharedPtr<DefenceRect> makeHurtRect(PlayerCharacter& owner);
// The lower half of her standing body: crouch, help and dash.
WorldRect lowerBody(const Character& owner);
// A grab landed: held still in a combo, the rectangle off for the rest of the frame.
void takeGrab(FightingCharacter& held, DefenceRect& rect);

// max(1, base x rate / 100) with the rate of items 3 and 12.
std::int32_t attackPower(const PlayerCharacter& owner, std::int32_t base);
// A 128 x 128 cell of one of her own sheets (7 neutral, 6 damage, 0 sprites).
vx::SharedPtr<vx::game::Image> heroineCell(const PlayerCharacter& owner, std::int32_t sheet, std::int32_t x,
                                           std::int32_t y);
// Her own sheet's cell drawn at her position, mirrored by her facing.
void drawHeroineCell(vx::game::Graphics3D& graphics, const PlayerCharacter& owner, std::int32_t sheet,
                     std::int32_t x, std::int32_t y);
// Multiplies the tint by the colour for its lifetime.
class TintScope {
public:
    TintScope(vx::game::Graphics3D& graphics, std::uint32_t argb);
    ~TintScope();
    TintScope(const TintScope&) = delete;
    TintScope& operator=(const TintScope&) = delete;

private:
    vx::game::Graphics3D& graphics_;
    std::uint32_t saved_;
};

} // namespace tesk
