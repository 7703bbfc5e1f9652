/*
 * Fills the used part of a texture with one stored colour, at construction and again after a
 * device reset.
 */
#include "tests/support/engine/FilledTexture.h"

#include <vector>

namespace vx::test {

FilledTexture::FilledTexture(std::uint32_t width, std::uint32_t height, std::uint32_t color) : color_(color) {
    // The size comes first, since fill reads the used size.
    setSize(width, height);
    fill();
}

void FilledTexture::onReset() {
    fill();
}

void FilledTexture::fill() {
    const std::vector<std::uint32_t> pixels(std::size_t{usedWidth()} * usedHeight(), color_);
    upload(pixels.data(), static_cast<std::uint32_t>(pixels.size()), usedWidth());
}

} // namespace vx::test
