// What the generated entries show and sound like: the archive layout's check value, figures in
// every cell of a sheet with poses that change, transparent and opaque parts of the pictures where
// the game needs them, sound effects of the promised length and level. That every entry reads
// back through the game's readers is the round-trip test's part.
#include "tests/support/TempDir.h"
#include "tests/tools/datagen/TestReaders.h"
#include "tools/datagen/Manifest.h"

#include "engine/core/ArchiveTable.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace datagen::test {
namespace {

TEST(Archive, TableOffsetsFollowTheRecordSizes) {
    // Two five-character names (12 bytes with the NUL), sizes 10 and 5: a 40-byte table.
    const std::vector<GeneratedEntry> entries = {{"abcde", std::vector<std::uint8_t>(10, 1)},
                                                 {"fghij", std::vector<std::uint8_t>(5, 2)}};
    vx::test::TempDir dir;
    const vx::WString path = dir.writeFile(u"data.dat", Generator::archive(entries));
    const vx::ArchiveTable table(path);
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table.entries()[0].offset, 40u);
    EXPECT_EQ(table.entries()[1].offset, 50u);
}

// --- PNG ---

struct Decoded {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(std::uint32_t x, std::uint32_t y) const { return rgba[(y * width + x) * 4 + 3]; }
};

bool decodePng(const std::vector<std::uint8_t>& bytes, Decoded& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Some pixel of the middle half of the rectangle is opaque: the figure is there.
bool figureIn(const Decoded& d, std::uint32_t x0, std::uint32_t y0, std::uint32_t w, std::uint32_t h) {
    for (std::uint32_t y = y0 + h / 4; y < y0 + 3 * h / 4; ++y) {
        for (std::uint32_t x = x0 + w / 4; x < x0 + 3 * w / 4; ++x) {
            if (d.alpha(x, y) > 128) {
                return true;
            }
        }
    }
    return false;
}

bool sameMiddle(const Decoded& d, std::uint32_t ax, std::uint32_t bx, std::uint32_t y0, std::uint32_t w,
                std::uint32_t h) {
    for (std::uint32_t y = y0 + h / 4; y < y0 + 3 * h / 4; ++y) {
        const std::size_t a = (y * d.width + ax + w / 4) * 4;
        const std::size_t b = (y * d.width + bx + w / 4) * 4;
        if (!std::equal(d.rgba.begin() + a, d.rgba.begin() + a + w / 2 * 4, d.rgba.begin() + b)) {
            return false;
        }
    }
    return true;
}

// Every cell shows a figure, and the first two cells differ.
void checkSheet(const std::string& name, const ImageParams& params, const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    ASSERT_TRUE(decodePng(bytes, d)) << name;
    const std::uint32_t cw = static_cast<std::uint32_t>(params.cellWidth);
    const std::uint32_t ch = static_cast<std::uint32_t>(params.cellHeight);
    for (std::uint32_t y = 0; y < d.height; y += ch) {
        for (std::uint32_t x = 0; x < d.width; x += cw) {
            EXPECT_TRUE(figureIn(d, x, y, cw, ch)) << name << " cell " << x << "," << y;
        }
    }
    if (d.width >= 2 * cw && params.pairCells.empty()) {
        EXPECT_FALSE(sameMiddle(d, 0, cw, 0, cw, ch)) << name << ": the pose does not change";
    }
}

TEST(Content, PicturesShowWhatTheirStyleDescribes) {
    struct Probe {
        const char* name;
        std::uint32_t x, y;
        std::uint8_t alpha;
    };
    // Transparent where the game draws through, opaque where it covers.
    const Probe probes[] = {
        {"data/event/black.png", 400, 300, 255},
        {"data/system_graphic/event_frame.png", 400, 100, 0},
        {"data/system_graphic/event_frame.png", 400, 460, 0xC0},
        {"data/system_graphic/title_cursor.png", 140, 28, 0},
        {"data/system_graphic/world_blue_frame.png", 60, 60, 0},
        {"data/menu/main_frame.png", 400, 300, 0},
        {"data/menu/main_frame.png", 2, 300, 255},
        {"data/character/event/empty.png", 10, 10, 0},
        {"data/system_graphic/title.png", 400, 300, 255},
        {"data/system_graphic/black_grad.png", 0, 20, 255},
        {"data/system_graphic/black_grad.png", 319, 20, 0},
        // A face cell's top shows its own translucent ground, not the bust of the cell above.
        {"data/character/sera_face.png", 48, 98, 60},
    };
    for (const Probe& p : probes) {
        Decoded d;
        ASSERT_TRUE(decodePng(bytesOf(p.name), d)) << p.name;
        EXPECT_EQ(d.alpha(p.x, p.y), p.alpha) << p.name << " at " << p.x << "," << p.y;
    }
}

// Pixels of the labels' pure white inside the rectangle.
int whitePixels(const Decoded& d, std::uint32_t x0, std::uint32_t y0, std::uint32_t w, std::uint32_t h) {
    int n = 0;
    for (std::uint32_t y = y0; y < y0 + h; ++y) {
        for (std::uint32_t x = x0; x < x0 + w; ++x) {
            const std::uint8_t* p = &d.rgba[(y * d.width + x) * 4];
            n += p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255 ? 1 : 0;
        }
    }
    return n;
}

// The main menu draws no captions, so its bars carry them; the save-slot screen writes into its
// boxes, so they stay blank.
TEST(Content, MenuBarsCarryCaptionsAndSaveSlotsStayBlank) {
    Decoded menu;
    ASSERT_TRUE(decodePng(bytesOf("data/menu/main.png"), menu));
    for (std::uint32_t entry = 0; entry < 8; ++entry) {
        EXPECT_GT(whitePixels(menu, 240, 108 + entry * 75 / 2, 320, 36), 0) << "entry " << entry;
    }
    Decoded save;
    ASSERT_TRUE(decodePng(bytesOf("data/system_graphic/save_panel.png"), save));
    for (const std::uint32_t top : {53u, 235u, 418u}) {
        EXPECT_EQ(whitePixels(save, 105, top, 592, 132), 0) << "slot at " << top;
    }
}

// --- WAV ---

// The RIFF size, which no decoder reads, a length of 0.08 to 0.8 s and the peak at -6 dBFS; the
// format and the chunks are the round trip's part.
void checkWave(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t samplesStart = 44;
    ASSERT_GT(bytes.size(), samplesStart) << name;
    ByteReader in(bytes);
    EXPECT_EQ(in.u32(), 0x46464952u) << name; // "RIFF"
    EXPECT_EQ(in.u32(), bytes.size() - 8) << name;
    const double seconds = (bytes.size() - samplesStart) / 44100.0;
    EXPECT_GE(seconds, 0.07) << name;
    EXPECT_LE(seconds, 0.81) << name;
    int peak = 0;
    for (std::size_t i = samplesStart; i + 1 < bytes.size(); i += 2) {
        peak = std::max(peak,
                        std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8))));
    }
    EXPECT_NEAR(peak, 16384, 200) << name << ": peak at -6 dBFS";
}

TEST(Content, SheetsAndSoundEffectsShowWhatTheirManifestDescribes) {
    for (const GeneratedEntry& entry : generatedData()) {
        const Asset* asset = findAsset(entry.name);
        ASSERT_NE(asset, nullptr) << entry.name;
        if (const auto* image = std::get_if<ImageParams>(&asset->params);
            image && image->style == ImageStyle::Sheet) {
            checkSheet(entry.name, *image, entry.bytes);
        } else if (std::holds_alternative<WaveParams>(asset->params)) {
            checkWave(entry.name, entry.bytes);
        }
    }
}

} // namespace
} // namespace datagen::test
