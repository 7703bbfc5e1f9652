/*
 * Checks the PNG writer by encoding small images and decoding them with libpng. The helpers build
 * an image, feed its bytes to libpng from memory and collect the header, palette and raw rows,
 * which the tests compare with what went in. Decoding also fails when the data runs short or bytes
 * follow the end of the image. The remaining tests cover palette transparency, colour order,
 * repeatable output and saving to a file.
 */
#include "tools/writers/PngWriter.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using writers::PngColorType;
using writers::PngImage;
using Bytes = std::vector<std::uint8_t>;

// What libpng reads back without transformations (interlaced files de-interlaced).
struct ReadBack {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    // -1 is no valid value here or for interlace, so a header that was never read cannot pass for
    // grey or not interlaced, which are both 0.
    int colorType = -1;
    int interlace = -1;
    Bytes rows;
    std::vector<png_color> palette;
    // May be shorter than the palette; the entries past its end are opaque.
    Bytes paletteAlpha;
};

// Read position in a borrowed buffer. After decoding, the offset tells how many bytes libpng took.
struct Source {
    const Bytes* bytes;
    std::size_t offset = 0;
};

void readData(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->offset + length > source->bytes->size()) {
        // Does not return: libpng jumps back to the setjmp in readInto, so the copy below never
        // runs past the buffer.
        png_error(png, "short");
    }
    std::memcpy(data, source->bytes->data() + source->offset, length);
    source->offset += length;
}

void readHeader(png_structp png, png_infop info, ReadBack& out) {
    png_read_info(png, info);
    png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &out.interlace, nullptr,
                 nullptr);
    png_colorp palette = nullptr;
    int count = 0;
    // The palette and alpha pointers refer to memory owned by libpng, so the entries are copied
    // before readBack destroys the structures.
    if (png_get_PLTE(png, info, &palette, &count) & PNG_INFO_PLTE) {
        out.palette.assign(palette, palette + count);
    }
    png_bytep alpha = nullptr;
    if (png_get_tRNS(png, info, &alpha, &count, nullptr) & PNG_INFO_tRNS) {
        out.paletteAlpha.assign(alpha, alpha + count);
    }
}

bool readInto(png_structp png, png_infop info, Source* source, ReadBack* out) {
    // Must be set before the first libpng call that can fail, because errors land here. The caller
    // owns both structures and frees them whether this returns true or false.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, source, readData);
    readHeader(png, info, *out);
    // Gives 7 passes for an Adam7 file and 1 otherwise. It has to be asked before the update call,
    // which fixes the row layout that the row size is taken from.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    out->rows.assign(rowBytes * out->height, 0);
    // Each pass goes over the same rows and fills in its own pixels, so the buffer must keep its
    // contents between passes.
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t y = 0; y < out->height; ++y) {
            png_read_row(png, out->rows.data() + rowBytes * y, nullptr);
        }
    }
    // Reads on to the closing chunk. Without it the offset would stop short and readBack would
    // report bytes after the end.
    png_read_end(png, nullptr);
    return true;
}

::testing::AssertionResult readBack(const Bytes& bytes, ReadBack& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source source{&bytes};
    const bool ok = readInto(png, info, &source, &out);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        return ::testing::AssertionFailure() << "libpng cannot read it";
    }
    if (source.offset != bytes.size()) {
        return ::testing::AssertionFailure() << "bytes after the end: " << bytes.size() - source.offset;
    }
    return ::testing::AssertionSuccess();
}

PngImage image(std::uint32_t width, std::uint32_t height, PngColorType type, int depth, Bytes rows,
               bool interlaced = false) {
    PngImage made{width, height, type, depth, interlaced, std::move(rows), {}, {}};
    if (type == PngColorType::Palette) {
        // Four colours, so each 2-bit index is valid. Only two alphas are given: entry 0 is
        // transparent, entry 1 half transparent, and entries 2 and 3 have none.
        made.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
        made.paletteAlpha = {0, 128};
    }
    return made;
}

// Rows of a given length filled with a pattern that differs per byte.
Bytes pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Gives 11, 48, 85 and so on. As 37 is odd, values repeat only after 256 bytes, so shifted
        // or swapped bytes show up.
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return bytes;
}

TEST(PngWriter, RowsReadBackExactlyForEveryKind) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        PngColorType type;
        int depth;
        bool interlaced;
        // Worked out by hand and rounded up to whole bytes: 13 pixels of 1 bit take 2 bytes, and 5
        // pixels of 4 bits are 20 bits and take 3.
        std::size_t rowBytes;
    };
    const Case cases[] = {
        {"rgba 8", 5, 3, PngColorType::Rgba, 8, false, 20},
        {"rgba 16", 3, 2, PngColorType::Rgba, 16, false, 24},
        {"rgb 8", 4, 4, PngColorType::Rgb, 8, false, 12},
        {"rgb 16", 2, 3, PngColorType::Rgb, 16, false, 12},
        {"grey 8", 7, 2, PngColorType::Grey, 8, false, 7},
        {"grey 16", 3, 3, PngColorType::Grey, 16, false, 6},
        {"grey 1", 13, 2, PngColorType::Grey, 1, false, 2},
        {"grey 4", 5, 2, PngColorType::Grey, 4, false, 3},
        {"grey alpha 8", 3, 2, PngColorType::GreyAlpha, 8, false, 6},
        {"grey alpha 16", 2, 2, PngColorType::GreyAlpha, 16, false, 8},
        {"palette 8", 4, 3, PngColorType::Palette, 8, false, 4},
        {"palette 2", 6, 2, PngColorType::Palette, 2, false, 2},
        {"rgba 8 interlaced", 9, 11, PngColorType::Rgba, 8, true, 36},
        {"grey 2 interlaced", 10, 9, PngColorType::Grey, 2, true, 3},
        {"1 x 1 interlaced", 1, 1, PngColorType::Rgb, 16, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes rows = pattern(c.rowBytes * c.height);
        if (c.type == PngColorType::Palette) {
            for (std::uint8_t& index : rows) {
                index &= c.depth == 8 ? 3 : 0xFF; // every 2-bit index is below 4 already
            }
        }
        const PngImage made = image(c.width, c.height, c.type, c.depth, rows, c.interlaced);
        // Fatal, because rows of another length would make the comparisons below meaningless.
        ASSERT_EQ(made.rowBytes(), c.rowBytes);
        ReadBack back;
        ASSERT_TRUE(readBack(writers::encodePng(made), back));
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_EQ(back.bitDepth, c.depth);
        // Holds only while the writer's enum values equal the colour type numbers of the PNG
        // format.
        EXPECT_EQ(back.colorType, int(c.type));
        EXPECT_EQ(back.interlace, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE);
        if (c.depth < 8) {
            // Bits beyond the last pixel of a row are padding, whatever the caller put there.
            const unsigned used = c.width * c.depth % 8;
            // A width of 13 at 1 bit uses 5 bits of the last byte, so the mask is 0xF8. When used
            // is 0 the last byte is full and nothing is masked. Both sides get the same mask, so
            // only real pixels are compared.
            for (std::uint32_t y = 0; used != 0 && y < c.height; ++y) {
                const auto mask = static_cast<std::uint8_t>(0xFF << (8 - used));
                rows[y * c.rowBytes + c.rowBytes - 1] &= mask;
                back.rows[y * c.rowBytes + c.rowBytes - 1] &= mask;
            }
        }
        EXPECT_EQ(back.rows, rows);
    }
}

TEST(PngWriter, PaletteAndItsTransparencyAreKept) {
    const PngImage made = image(4, 1, PngColorType::Palette, 8, {0, 1, 2, 3});
    ReadBack back;
    ASSERT_TRUE(readBack(writers::encodePng(made), back));
    ASSERT_EQ(back.palette.size(), 4u);
    EXPECT_EQ(back.palette[3].red, 10);
    EXPECT_EQ(back.palette[3].green, 20);
    EXPECT_EQ(back.palette[3].blue, 30);
    EXPECT_EQ(back.paletteAlpha, (Bytes{0, 128}));

    // Expanded as a reader sees it: entries past the alphas are opaque.
    png_image simple{};
    // The simplified libpng interface wants the version set before the first call. The format is
    // chosen between begin and finish, and the buffer size depends on it.
    simple.version = PNG_IMAGE_VERSION;
    const Bytes bytes = writers::encodePng(made);
    ASSERT_TRUE(png_image_begin_read_from_memory(&simple, bytes.data(), bytes.size()));
    simple.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(simple));
    ASSERT_TRUE(png_image_finish_read(&simple, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(rgba, (Bytes{255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 255}));
}

TEST(PngWriter, EngineColoursBecomeRgba) {
    // Alpha is the top byte and moves to the end: 0x01020304 becomes 2, 3, 4, 1. That pixel also
    // shows that colours are not scaled by a low alpha.
    const std::uint32_t argb[] = {0xFF102030, 0x80FFFFFF, 0x00000000, 0x01020304};
    const PngImage made = PngImage::fromArgb(2, 2, argb);
    EXPECT_EQ(made.rows, (Bytes{0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0, 2, 3, 4, 1}));
    ReadBack back;
    ASSERT_TRUE(readBack(writers::encodePng(made), back));
    EXPECT_EQ(back.rows, made.rows);
    EXPECT_EQ(back.colorType, PNG_COLOR_TYPE_RGBA);
}

TEST(PngWriter, EncodingIsDeterministic) {
    const PngImage made = image(9, 11, PngColorType::Rgba, 8, pattern(9 * 11 * 4), true);
    // Two separate encodings must agree byte for byte, so nothing that changes from call to call
    // may enter the output.
    EXPECT_EQ(writers::encodePng(made), writers::encodePng(made));
}

TEST(PngWriter, SavesTheSameBytesToAFile) {
    const vx::test::TempDir dir;
    const PngImage made = image(3, 2, PngColorType::Grey, 16, pattern(12));
    // The name is not ASCII: it is given in UTF-16 here and opened through a narrow path below, so
    // the file is found only if the name was converted correctly.
    writers::savePng(dir.file(u"画像.png"), made);
    std::ifstream in(dir.path() + "/画像.png", std::ios::binary);
    const Bytes saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(saved, writers::encodePng(made));
}

} // namespace
