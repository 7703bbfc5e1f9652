#pragma once
// A texture of a given size filled with one colour, made again after a device reset: a texture
// for drawing tests that needs no PNG.
#include "engine/game/ArgbTexture.h"

#include <cstdint>

namespace vx::test {

class FilledTexture final : public game::ArgbTexture {
public:
    FilledTexture(std::uint32_t width, std::uint32_t height, std::uint32_t color = 0xFFFFFFFF);
    ~FilledTexture() = default;

    void onReset() override;

private:
    void fill();

    std::uint32_t color_;
};

} // namespace vx::test
