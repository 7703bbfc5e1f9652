#pragma once
// The sound-effect table of a resource set: N archive names and a play counter per slot. Each
// play of a slot within one main-loop pass is half as loud as the one before (at most 16 halvings),
// so a burst of identical hits does not add up. The counters are reset at the start of every
// pass, from the application's first listener list.
#include "engine/core/WString.h"
#include "engine/game/Application.h"
#include "engine/game/FrameListener.h"
#include "game/scene/SEOutput.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tesk {

// Plays of one slot in a pass beyond which the volume stops falling.
inline constexpr std::int32_t maxSEPlayCount = 16;

template <class SEEnum, std::int32_t N>
class SEResourceManager : public vx::game::FrameListener {
public:
    static constexpr std::int32_t seCount = N;

    SEResourceManager() { vx::game::Application::instance().frameStartListeners().add(this); }
    ~SEResourceManager() { vx::game::Application::instance().frameStartListeners().remove(this); }
    SEResourceManager(const SEResourceManager&) = delete;
    SEResourceManager& operator=(const SEResourceManager&) = delete;

    void setFileName(std::int32_t index, vx::WString name) { names_[slot(index)] = std::move(name); }
    const vx::WString& fileName(std::int32_t index) const { return names_[slot(index)]; }
    vx::game::SoundDecoderPtr openSound(std::int32_t index) const { return openWave(names_[slot(index)]); }

    vx::SharedPtr<vx::game::SoundPlayer> play(std::int32_t index, float volume) {
        return play(index, volume, 0.0f);
    }
    vx::SharedPtr<vx::game::SoundPlayer> play(std::int32_t index, float volume, float pan) {
        const float attenuated = takeVolume(index, volume);
        return playSoundEffect(names_[slot(index)], attenuated, pan);
    }
    // The fixed base volume of the small sets.
    vx::SharedPtr<vx::game::SoundPlayer> play(std::int32_t index) { return play(index, 0.8f, 0.0f); }

    // The base volume halved once per earlier play of the slot in this pass; counts this play.
    float takeVolume(std::int32_t index, float base) {
        std::int32_t& count = counts_[slot(index)];
        const float volume = base / static_cast<float>(1u << count);
        if (count < maxSEPlayCount) {
            ++count;
        }
        return volume;
    }

    void onFrame() override { counts_.fill(0); }

private:
    static std::size_t slot(std::int32_t index) {
        assert(index >= 0 && index < N);
        return static_cast<std::size_t>(index);
    }

    std::array<vx::WString, N> names_{};
    std::array<std::int32_t, N> counts_{};
};

} // namespace tesk
