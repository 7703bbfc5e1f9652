#pragma once
// Base of everything a play-through steps once per frame: heroines, enemies, shots, effect
// carriers, items, orbs, damage numbers, triggers. An object never deletes itself: it clears
// alive and the scene drops it at the end of the frame.
#include "engine/core/SharedPtr.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx::game {
class EffectPlayback;
class Graphics3D;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class GameScene;

class GameObject : private boost::noncopyable {
public:
    GameObject(GameScene& scene, std::int32_t layer) : scene(&scene), layer(layer) {}
    virtual ~GameObject() = default;

    virtual void draw(vx::game::Graphics3D& graphics) = 0;
    virtual void step() = 0;

    // A common effect started at the point through the scene's common resources; it advances and
    // shows only while an owner steps and queues it.
    vx::SharedPtr<vx::game::EffectPlayback> createEffect(std::int32_t effect, float x, float y,
                                                         float z) const;
    // A common sound, quieter for each earlier play of it in this pass.
    vx::SharedPtr<vx::game::SoundPlayer> playSE(std::int32_t se, float volume) const;

    GameScene* scene; // borrowed
    bool alive = true;
    std::int32_t layer;
    std::int32_t stopExemptFrames = 0; // above 0: the object keeps acting in a time stop
};

} // namespace tesk
