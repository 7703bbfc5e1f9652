#pragma once
// The device's light indices 0 .. 1023, handed out lowest free first. A summary word says which of
// the 32 words still have a free id; a set bit means free. Main thread only.
#include "engine/core/Singleton.h"

#include <array>
#include <cstdint>

namespace vx::game {

class LightIdPool : public Singleton<LightIdPool> {
public:
    static constexpr std::uint32_t capacity = 1024;

    // All ids free. The process shares instance(); tests may make pools of their own.
    LightIdPool();

    // The lowest free id; with none left, fatal ("ライトの数が最大数を超えています。").
    std::uint32_t take();
    // Frees an id taken before.
    void giveBack(std::uint32_t id);

private:
    static constexpr std::uint32_t wordBits = 32;

    std::uint32_t summary_;
    std::array<std::uint32_t, capacity / wordBits> words_;
};

} // namespace vx::game
