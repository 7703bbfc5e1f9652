/*
 * Encodes images as PNG in memory through libpng. encodePng() checks the image, builds a table of
 * row pointers and creates the libpng structures; writeAll() then runs the encoder, whose output
 * arrives through appendData(). encodePng() keeps ownership of the structures and frees them on
 * success and failure alike. savePng() writes the finished bytes to a file.
 */
#include "tools/writers/PngWriter.h"

#include "engine/core/FileOutStream.h"

#include <png.h>

#include <cassert>
#include <limits>

namespace writers {
namespace {

// Samples per pixel; a palette pixel is a single index, whatever the colours behind it.
int channels(PngColorType type) {
    switch (type) {
    case PngColorType::Grey:
    case PngColorType::Palette:
        return 1;
    case PngColorType::GreyAlpha:
        return 2;
    case PngColorType::Rgb:
        return 3;
    case PngColorType::Rgba:
        return 4;
    }
    return 0;
}

bool validDepth(PngColorType type, int depth) {
    switch (type) {
    case PngColorType::Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PngColorType::Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default:
        return depth == 8 || depth == 16;
    }
}

// Called only inside an assert, so it goes unused when asserts are compiled out. The exact size of
// rows matters because encodePng() derives its row pointers from it unchecked. A palette must fit
// the depth: 4 bits allow up to 16 entries.
[[maybe_unused]] bool valid(const PngImage& image) {
    const bool palette = image.colorType == PngColorType::Palette;
    return image.width > 0 && image.height > 0 && validDepth(image.colorType, image.bitDepth) &&
           image.rows.size() == image.rowBytes() * image.height &&
           (palette ? !image.palette.empty() && image.palette.size() <= (std::size_t{1} << image.bitDepth)
                    : image.palette.empty()) &&
           image.paletteAlpha.size() <= image.palette.size();
}

// libpng delivers the file in pieces; the io pointer is the vector that writeAll() registered.
void appendData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed explicitly because libpng's default flush would treat the io pointer as a FILE, and here
// it is a vector.
void flushNothing(png_structp) {}

void setHeader(png_structp png, png_infop info, const PngImage& image) {
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, static_cast<int>(image.colorType),
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        // The cast below needs both types to be three bytes in the order red, green, blue; this
        // checks the size only.
        static_assert(sizeof(PngPaletteEntry) == sizeof(png_color));
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(image.palette.data()),
                     static_cast<int>(image.palette.size()));
    }
    if (!image.paletteAlpha.empty()) {
        png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                     nullptr);
    }
}

// Kept free of objects with destructors: libpng's errors jump back to the setjmp here.
bool writeAll(png_structp png, png_infop info, const PngImage& image, png_bytepp rows,
              std::vector<std::uint8_t>* out) {
    // Returns 0 when set up and non-zero when a libpng error jumps back, so it must precede the
    // calls that can fail.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, appendData, flushNothing);
    setHeader(png, info, image);
    png_set_rows(png, info, rows);
    // Writes every interlace pass itself when the header asks for Adam7.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

// Rounds up to whole bytes: 13 one-bit grey pixels take (13 + 7) / 8 = 2 bytes.
std::size_t PngImage::rowBytes() const {
    const std::size_t bits = std::size_t{width} * channels(colorType) * bitDepth;
    return (bits + 7) / 8;
}

PngImage PngImage::fromArgb(std::uint32_t width, std::uint32_t height,
                            std::span<const std::uint32_t> pixels) {
    assert(pixels.size() == std::size_t{width} * height);
    PngImage image{width, height, PngColorType::Rgba, 8, false, {}, {}, {}};
    image.rows.reserve(pixels.size() * 4);
    for (std::uint32_t argb : pixels) {
        // Picks red, green, blue, then alpha: 0x80FF4020 becomes FF 40 20 80.
        for (int shift : {16, 8, 0, 24}) {
            image.rows.push_back(static_cast<std::uint8_t>(argb >> shift));
        }
    }
    return image;
}

std::vector<std::uint8_t> encodePng(const PngImage& image) {
    assert(valid(image));
    std::vector<png_bytep> rows(image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // libpng's row table wants non-const pointers, although writing only reads the rows.
        rows[y] = const_cast<png_bytep>(image.rows.data() + image.rowBytes() * y);
    }
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If either creation fails, writeAll() is skipped and the destroy call below copes with the
    // null pointers.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeAll(png, info, image, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    assert(written);
    // With asserts compiled out, a failure gives an empty result instead of a truncated file.
    if (!written) {
        out.clear();
    }
    return out;
}

void savePng(const vx::WString& path, const PngImage& image) {
    const std::vector<std::uint8_t> bytes = encodePng(image);
    assert(bytes.size() <= std::numeric_limits<std::uint32_t>::max());
    vx::FileOutStream file(path);
    file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.close();
}

} // namespace writers
