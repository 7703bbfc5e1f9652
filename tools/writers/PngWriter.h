#pragma once
// PNG files for the sample data and the test fixtures: any colour type, bit depth and interlacing
// libpng writes, from rows of samples or from engine colours.
#include "engine/core/WString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace writers {

// The colour type numbers of the PNG header.
enum class PngColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct PngImage {
    std::uint32_t width = 0;  // at least 1
    std::uint32_t height = 0; // at least 1
    PngColorType colorType = PngColorType::Rgba;
    // Grey 1/2/4/8/16, Palette 1/2/4/8, the others 8/16.
    int bitDepth = 8;
    bool interlaced = false;
    // height rows of rowBytes() each, samples as the file stores them: 16-bit samples big-endian,
    // smaller depths packed from the high bit of each byte.
    std::vector<std::uint8_t> rows;
    // Palette images only: 1 to 2^bitDepth entries.
    std::vector<PngPaletteEntry> palette;
    // Alphas of the first palette entries (tRNS); the rest stay opaque.
    std::vector<std::uint8_t> paletteAlpha;

    std::size_t rowBytes() const;
    // 8-bit RGBA from engine colours (ARGB: alpha in the top byte, blue in the lowest).
    static PngImage fromArgb(std::uint32_t width, std::uint32_t height,
                             std::span<const std::uint32_t> pixels);
};

// The whole file. An image that breaks the rules above is a programming error.
std::vector<std::uint8_t> encodePng(const PngImage& image);
// Writes encodePng(image) to a file; failures go to the fatal-error hook.
void savePng(const vx::WString& path, const PngImage& image);

} // namespace writers
