#pragma once
// The action keys as one mask: four directions from the arrow keys, the pad's stick or its hat,
// and six actions from the configured keys and pad buttons.
#include <cstdint>

namespace tesk {

enum class GameKey : std::uint16_t {
    Left = 0x1,
    Right = 0x2,
    Up = 0x4,
    Down = 0x8,
    Jump = 0x10,
    Attack = 0x20,
    Arts = 0x40,
    ExArts = 0x80,
    Swap = 0x100,
    Target = 0x200,
};

class GameKeyState {
public:
    // The mask from the input managers' current state and the configuration.
    void update();
    // A mask from elsewhere (a key script, a replay).
    void setMask(std::uint16_t mask) { mask_ = mask; }

    std::uint16_t mask() const { return mask_; }
    bool isSet(GameKey key) const { return (mask_ & static_cast<std::uint16_t>(key)) != 0; }

private:
    void set(GameKey key, bool down);

    std::uint16_t mask_ = 0;
};

} // namespace tesk
