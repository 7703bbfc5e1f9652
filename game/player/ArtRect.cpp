/*
 * Turns a RectSpec row into a live attack rect. makeArtRect settles power, knock-back and history
 * once; the register functions then place the box and hand the rect to the owner on each active
 * frame. The box follows her present position and facing, but the knock-back keeps the facing she
 * had when the rect was made.
 */
#include "game/player/ArtRect.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk {

WorldRect placeBox(const Character& owner, const LocalBox& box) {
    // Facing left, a box from 10 to 40 starts at -40 and keeps its width of 30, so it covers -40
    // to -10.
    const float x0 = owner.facingLeft ? -box.x1 : box.x0;
    return {owner.x + x0, owner.y + box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

vx::SharedPtr<AttackRect> makeArtRect(PlayerCharacter& owner, const RectSpec& spec, DamageType type,
                                      AttackRect::Callback onHit, vx::SharedPtr<CollisionHistory> history) {
    // Changes go into a copy, because the row is used again and must keep its base power and
    // right-facing knock-back.
    AttackSpec values = spec.attack;
    values.power = owner.modifyDealtDamage(values.power, static_cast<std::int32_t>(type));
    if (owner.facingLeft) {
        values.knockX = -values.knockX;
    }
    // Rects given the same history share one record of hits.
    if (!history) {
        history = vx::makeShared<CollisionHistory>(*owner.scene);
    }
    return vx::makeShared<AttackRect>(spec.kind, WorldRect{}, values, std::move(history), std::move(onHit));
}

void registerArtRect(PlayerCharacter& owner, const vx::SharedPtr<AttackRect>& rect, const RectSpec& spec,
                     std::int32_t frame) {
    if (!spec.activeAt(frame)) {
        return;
    }
    // The rect is made empty, so it has to be placed before it is registered.
    rect->setRect(placeBox(owner, spec.box));
    owner.addAttackRect(rect);
}

void registerBodyAndArtRect(PlayerCharacter& owner, const vx::SharedPtr<AttackRect>& rect,
                            const RectSpec& spec, std::int32_t frame) {
    owner.addBodyRect();
    registerArtRect(owner, rect, spec, frame);
}

} // namespace tesk
