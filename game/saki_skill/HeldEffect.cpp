/*
 * Starts an effect in the constructor but hands it to the scene only in show(). Both sides then
 * share one playback, so follow() can still move the effect after it has appeared.
 */
#include "game/saki_skill/HeldEffect.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk::saki_skill {

HeldEffect::HeldEffect(const PlayerCharacter& heroine, std::int32_t effect)
    : playback_(heroine.createEffect(effect, heroine.x, heroine.y, heroine.depth)) {}

void HeldEffect::follow(const PlayerCharacter& heroine, float dx, float dy) const {
    playback_->setLocation(heroine.x + dx, heroine.y + dy, heroine.depth);
}

void HeldEffect::show(const PlayerCharacter& heroine, float scale, std::int32_t advance) const {
    heroine.scene->addObject(
        vx::makeShared<EffectObject>(*heroine.scene, heroine.layer, heroine.facingLeft, scale, playback_));
    // Steps the shared playback itself, so the effect appears already advanced by that many
    // frames.
    for (std::int32_t i = 0; i < advance; ++i) {
        playback_->update();
    }
}

} // namespace tesk::saki_skill
