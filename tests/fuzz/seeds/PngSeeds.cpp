/*
 * Builds small PNG files in memory: one for each listed pair of colour type and bit depth, then
 * two unusual sizes and a truncated file. image() fills in samples and, for palette types, a
 * palette; pngSeeds() passes the result to the encoder and collects the bytes.
 */
#include "tests/fuzz/seeds/Seeds.h"
#include "tools/writers/PngWriter.h"

#include <cstdint>

namespace fuzz_seeds {
namespace {

using writers::PngColorType;
using writers::PngImage;

// Rows of varied samples, so that every filter and palette index shows up.
PngImage image(PngColorType type, int bitDepth, std::uint32_t width, std::uint32_t height, bool interlaced) {
    PngImage png;
    png.width = width;
    png.height = height;
    png.colorType = type;
    png.bitDepth = bitDepth;
    png.interlaced = interlaced;
    png.rows.resize(png.rowBytes() * height);
    for (std::size_t i = 0; i < png.rows.size(); ++i) {
        // The cast keeps the low byte: i = 7 gives 259 + 1 = 260, stored as 4.
        png.rows[i] = static_cast<std::uint8_t>(i * 37 + i / 5);
    }
    if (type == PngColorType::Palette) {
        // Every index the depth can hold has an entry, the first few with alpha.
        png.palette.resize(std::size_t{1} << bitDepth);
        for (std::size_t i = 0; i < png.palette.size(); ++i) {
            png.palette[i] = {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 7)};
        }
        // Two entries fit even the 1-bit palette; in PNG, colours past the end of the alpha list
        // are opaque.
        png.paletteAlpha = {0, 128};
    }
    return png;
}

} // namespace

Seeds pngSeeds() {
    struct Kind {
        PngColorType type;
        int bitDepth;
    };
    const Kind kinds[] = {
        {PngColorType::Grey, 1},       {PngColorType::Grey, 2},    {PngColorType::Grey, 4},
        {PngColorType::Grey, 8},       {PngColorType::Grey, 16},   {PngColorType::Palette, 1},
        {PngColorType::Palette, 2},    {PngColorType::Palette, 4}, {PngColorType::Palette, 8},
        {PngColorType::Rgb, 8},        {PngColorType::Rgb, 16},    {PngColorType::GreyAlpha, 8},
        {PngColorType::GreyAlpha, 16}, {PngColorType::Rgba, 8},    {PngColorType::Rgba, 16},
    };
    Seeds seeds;
    // Flips after each kind, so interlacing alternates down the list instead of doubling it.
    bool interlaced = false;
    for (const Kind& kind : kinds) {
        seeds.push_back(writers::encodePng(image(kind.type, kind.bitDepth, 7, 5, interlaced)));
        interlaced = !interlaced;
    }
    seeds.push_back(writers::encodePng(image(PngColorType::Rgba, 8, 1, 1, false)));
    // Three rows leave the third Adam7 pass empty, as it starts at row 4 counted from 0.
    seeds.push_back(writers::encodePng(image(PngColorType::Rgb, 8, 33, 3, true)));
    // A file cut inside its image data: the decode gives up quietly.
    Bytes cut = writers::encodePng(image(PngColorType::Rgba, 8, 16, 16, false));
    cut.resize(cut.size() / 2);
    seeds.push_back(cut);
    return seeds;
}

} // namespace fuzz_seeds
