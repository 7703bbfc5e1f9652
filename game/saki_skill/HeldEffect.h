#pragma once
// An effect an art starts at once but shows later: moved by the art every frame and wrapped in an
// effect object (shared with the art) on the frame it appears.
#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class PlayerCharacter;
} // namespace tesk

namespace tesk::saki_skill {

class HeldEffect {
public:
    // A player effect started at her position and depth.
    HeldEffect(const PlayerCharacter& heroine, std::int32_t effect);

    // To her position plus (dx, dy), the offset not mirrored.
    void follow(const PlayerCharacter& heroine, float dx = 0.0f, float dy = 0.0f) const;
    // Shown on her layer, mirrored by her facing now, then advanced the given frames.
    void show(const PlayerCharacter& heroine, float scale, std::int32_t advance = 0) const;
    const vx::SharedPtr<vx::game::EffectPlayback>& playback() const { return playback_; }

private:
    vx::SharedPtr<vx::game::EffectPlayback> playback_;
};

} // namespace tesk::saki_skill
