#pragma once
// The particle-effect table of a resource set: N effects loaded once from the archive and shared
// by every instance played from them. Sets without effects use EffectResourceManager<void, 0>.
#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/Effect.h"
#include "engine/game/EffectPlayback.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace tesk {

template <class EffectEnum, std::int32_t N>
class EffectResourceManager {
public:
    static constexpr std::int32_t effectCount = N;

    // A missing or unreadable file is fatal.
    void loadEffect(std::int32_t index, const vx::WString& path) {
        effects_[slot(index)] = vx::makeShared<vx::game::Effect>(path);
    }
    // A new instance at the point with automatic drawing off: its owner steps and queues it.
    vx::SharedPtr<vx::game::EffectPlayback> createEffect(std::int32_t index, float x, float y,
                                                         float z) const {
        return effects_[slot(index)]->play(x, y, z);
    }
    bool hasEffect(std::int32_t index) const { return static_cast<bool>(effects_[slot(index)]); }

private:
    static std::size_t slot(std::int32_t index) {
        assert(index >= 0 && index < N);
        return static_cast<std::size_t>(index);
    }

    std::array<vx::SharedPtr<vx::game::Effect>, N> effects_{};
};

template <>
class EffectResourceManager<void, 0> {
public:
    static constexpr std::int32_t effectCount = 0;
};

} // namespace tesk
