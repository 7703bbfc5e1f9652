#pragma once
// Effects the arts start: one-shot effects handed to the scene, and effects an action keeps and
// moves with the heroine.
#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {

class PlayerCharacter;

// A player effect at (x, y) and her depth, advanced by the given frames at once, then shown on her
// layer as an effect object, mirrored by her facing.
void addAdvancedEffect(PlayerCharacter& heroine, std::int32_t effect, float x, float y, std::int32_t frames);

// An effect that stays with the action: shown by an effect object from the start and moved to
// the heroine each frame; stopped with the action when stopAtEnd is set.
class KeptEffect {
public:
    KeptEffect(PlayerCharacter& heroine, std::int32_t effect, float scale, bool stopAtEnd);
    ~KeptEffect();
    KeptEffect(const KeptEffect&) = delete;
    KeptEffect& operator=(const KeptEffect&) = delete;

    // To her position plus (dx, dy, dz).
    void follow(const PlayerCharacter& heroine, float dx = 0.0f, float dy = 0.0f, float dz = 0.0f);
    const vx::SharedPtr<vx::game::EffectPlayback>& playback() const { return playback_; }

private:
    vx::SharedPtr<vx::game::EffectPlayback> playback_;
    bool stopAtEnd_;
};

} // namespace tesk
