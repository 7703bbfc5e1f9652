#pragma once
// Attack rectangles of the arts as rows: the values a hit gives, the box beside the heroine, the
// active frames; and the damage type that decides which item bonus the power earns.
#include "game/scene/AttackRect.h"
#include "game/scene/LocalRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {

class Character;
class CollisionHistory;
class PlayerCharacter;

// The arts type of the dealt-damage rate: plain earns items 3 and 12 only, sword adds item 10,
// holy and magic add item 5 (+15, +20).
enum class DamageType : std::int32_t { plain = 0, sword = 1, holy = 3, magic = 6 };

// x and y ranges from the heroine's centre while she faces right; facing left the x range is
// mirrored.
struct LocalBox {
    float x0, x1, y0, y1;
};

struct RectSpec {
    std::uint8_t kind;
    AttackSpec attack; // power at rate 100; knock-back x facing right
    LocalBox box;
    std::int32_t firstFrame; // active frames, both ends included
    std::int32_t lastFrame;
    constexpr bool activeAt(std::int32_t frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

// The box in world units beside the character.
WorldRect placeBox(const Character& owner, const LocalBox& box);
// An empty rect with power max(1, base x rate / 100) by the type and knock-back x by her facing
// now; history empty gives it a new one.
vx::SharedPtr<AttackRect> makeArtRect(PlayerCharacter& owner, const RectSpec& spec, DamageType type,
                                      AttackRect::Callback onHit,
                                      vx::SharedPtr<CollisionHistory> history = {});
// On the row's active frames: the box placed and the rect registered through the heroine.
void registerArtRect(PlayerCharacter& owner, const vx::SharedPtr<AttackRect>& rect, const RectSpec& spec,
                     std::int32_t frame);
// Her body rect first, then the art's rect on its active frames: the rule of most attacks.
void registerBodyAndArtRect(PlayerCharacter& owner, const vx::SharedPtr<AttackRect>& rect,
                            const RectSpec& spec, std::int32_t frame);

} // namespace tesk
