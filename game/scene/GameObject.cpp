/*
 * Forwards effect and sound requests to the scene's CommonResource, so the borrowed scene must
 * still exist when an object calls either method.
 */
#include "game/scene/GameObject.h"

#include "game/scene/GameScene.h"

namespace tesk {

vx::SharedPtr<vx::game::EffectPlayback> GameObject::createEffect(std::int32_t effect, float x, float y,
                                                                 float z) const {
    return scene->commonResource().createEffect(effect, x, y, z);
}

vx::SharedPtr<vx::game::SoundPlayer> GameObject::playSE(std::int32_t se, float volume) const {
    return scene->commonResource().play(se, volume);
}

} // namespace tesk
