/*
 * Creates effects through the heroine and shows them by adding an EffectObject to her scene. The
 * one-shot function gives its playback away to that object, while KeptEffect holds on to the
 * pointer so that it can go on moving the effect and can stop it at the end.
 */
#include "game/player/ArtEffects.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk {

void addAdvancedEffect(PlayerCharacter& heroine, std::int32_t effect, float x, float y, std::int32_t frames) {
    auto playback = heroine.createEffect(effect, x, y, heroine.depth);
    // With frames = 3 the playback is updated three times before the scene gets it; 0 leaves it at
    // its start.
    for (std::int32_t i = 0; i < frames; ++i) {
        playback->update();
    }
    heroine.scene->addObject(vx::makeShared<EffectObject>(*heroine.scene, heroine.layer, std::move(playback),
                                                          heroine.facingLeft, 1.0f));
}

KeptEffect::KeptEffect(PlayerCharacter& heroine, std::int32_t effect, float scale, bool stopAtEnd)
    : playback_(heroine.createEffect(effect, heroine.x, heroine.y, heroine.depth)), stopAtEnd_(stopAtEnd) {
    heroine.scene->addObject(
        vx::makeShared<EffectObject>(*heroine.scene, heroine.layer, heroine.facingLeft, scale, playback_));
}

KeptEffect::~KeptEffect() {
    // Without stopAtEnd the playback is left to run on after the action is gone.
    if (stopAtEnd_ && playback_) {
        playback_->stop();
    }
}

void KeptEffect::follow(const PlayerCharacter& heroine, float dx, float dy, float dz) {
    playback_->setLocation(heroine.x + dx, heroine.y + dy, heroine.depth + dz);
}

} // namespace tesk
