/*
 * Builds a hit box from loose coordinates or a WorldRect, with every constructor ending in the
 * first one. A hit's consequence is carried by the onHit callback.
 */
#include "game/scene/DefenceRect.h"

#include "game/scene/AttackRect.h"

#include <utility>

namespace tesk {

DefenceRect::DefenceRect(Character* owner, std::uint8_t kind, float x, float y, float w, float h,
                         std::int32_t level, Callback onHit)
    : kind(kind), x(x), y(y), w(w), h(h), level(level), owner(owner), onHit(std::move(onHit)) {}

DefenceRect::DefenceRect(Character* owner, std::uint8_t kind, const WorldRect& rect, std::int32_t level,
                         Callback onHit)
    : DefenceRect(owner, kind, rect.x, rect.y, rect.w, rect.h, level, std::move(onHit)) {}

DefenceRect::DefenceRect(Character* owner, std::uint8_t kind, const WorldRect& rect, std::int32_t level,
                         vx::SharedPtr<AttackRect>* shotAttack, bool* shotIntact)
    : DefenceRect(owner, kind, rect, level, [shotAttack, shotIntact](const AttackRect&) {
          // The lambda holds pointers to the shot's members, so it sees the attack present at the
          // moment of the hit, which may be null or set after construction.
          if (*shotAttack) {
              (*shotAttack)->active = false;
          }
          *shotIntact = false;
      }) {}

void DefenceRect::setRect(const WorldRect& rect) {
    x = rect.x;
    y = rect.y;
    w = rect.w;
    h = rect.h;
}

} // namespace tesk
