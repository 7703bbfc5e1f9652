// Colours, texture sizes, PNG decoding into BGRA texels, uploads through the staging textures,
// the texture cache and what textures do on a lost device, on the recording device.
#include "engine/core/FileInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/ArgbTexture.h"
#include "engine/game/Color.h"
#include "engine/game/DivImage.h"
#include "engine/game/FileImage.h"
#include "engine/game/FileTexture.h"
#include "engine/game/FontManager.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/PngTexture.h"
#include "engine/game/StagingTextureCache.h"
#include "engine/game/StringImage.h"
#include "engine/game/TextureCache.h"
#include "platform/gfx/DeviceBase.h"
#include "platform/gfx/DeviceCall.h"
#include "platform/text/test/FakeGlyphSource.h"
#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/CapturingBatch.h"
#include "tests/support/engine/FilledTexture.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::Color;
using vx::game::TextureCache;
using writers::PngColorType;
using writers::PngImage;
using Pixels = std::vector<std::uint32_t>;

// ---- colours -----------------------------------------------------------------------------------------

TEST(ColorTest, ModulateMultipliesChannelsAndWhiteTakesTheOtherColour) {
    struct Case {
        std::uint32_t color, other, result;
    };
    // The results are the channel products divided by 255 and rounded down: 254 x 32 / 255 gives
    // 31, 0x1F. Dividing by 256 would turn 0xFF x 0x80 into 0x7F, so white would no longer leave
    // the other colour unchanged.
    const Case cases[] = {
        {0xFFFFFFFF, 0x12345678, 0x12345678}, {0x80808080, 0xFF804020, 0x80402010},
        {0xFFFFFFFE, 0xFF804020, 0xFF80401F}, {0x00FFFFFF, 0xFF804020, 0x00804020},
        {0x12345678, 0xFFFFFFFF, 0x12345678}, {0x12345678, 0x00000000, 0x00000000},
    };
    for (const Case& test : cases) {
        Color color(test.color);
        // modulate() both returns the product and stores it in the colour it is called on, so both
        // are compared.
        EXPECT_EQ(color.modulate(test.other).value, test.result) << std::hex << test.color;
        EXPECT_EQ(color.value, test.result);
    }
}

TEST(ColorTest, SetRgbClampsAndKeepsAlpha) {
    Color color(0x7F000000);
    // 300 is held at 255 and -5 at 0 instead of spilling into a neighbouring channel; alpha is not
    // an argument and stays 0x7F.
    color.setRgb(300, -5, 128);
    EXPECT_EQ(color.value, 0x7FFF0080u);
    color.setRgb(0, 255, 1);
    EXPECT_EQ(color.value, 0x7F00FF01u);
}

TEST(ColorTest, BlendMovesTowardsTheSourceByItsShareOfTheNewAlpha) {
    struct Case {
        const char* name;
        std::uint32_t destination, source, result;
    };
    // The downward case depends on rounding towards zero: 127 x (0 - 255) / 256 = -126.5 becomes
    // -126, and 255 - 126 = 129, 0x81. A right shift of the negative product would round down to
    // -127 and give 0x80.
    const Case cases[] = {
        {"nothing over anything", 0x80123456, 0x00FFFFFF, 0x80123456},
        {"opaque replaces", 0x80123456, 0xFF00FF00, 0xFF00FF00},
        {"onto transparent the source colour with its alpha", 0x00000000, 0x7FFF8040, 0x7FFF8040},
        // A = 255 + (1 x 127) / 256 = 255; w = 127 x 256 / 255 = 127; c = d + 127 (s - d) / 256
        {"half over opaque", 0xFF000000, 0x7FFFFFFF, 0xFF7E7E7E},
        {"half over opaque, downwards", 0xFFFFFFFF, 0x7F000000, 0xFF818181},
        // A = 128 + (128 x 64) / 256 = 160; w = 64 x 256 / 160 = 102; c = 0 + 102 x 200 / 256 = 79
        {"partial over partial", 0x80000000, 0x40C8C8C8, 0xA04F4F4F},
    };
    for (const Case& test : cases) {
        Color color(test.destination);
        color.blend(test.source);
        EXPECT_EQ(color.value, test.result) << test.name << std::hex << ": " << color.value;
    }
}

// ---- sizes ------------------------------------------------------------------------------------------------

TEST(TextureSizeTest, DeviceTexturesFollowThePowerOfTwoAndSquareCaps) {
    struct Case {
        std::uint32_t width, height, caps;
        vx::game::TextureSize allocated;
    };
    // With both caps 100 x 60 ends as 128 x 128: the sides go up to powers of two and both take
    // the larger. With the square cap alone both take the longer side, 100. Sides that are already
    // powers of two, such as 1 and 64, stay.
    const Case cases[] = {
        {100, 60, D3DPTEXTURECAPS_POW2, {128, 64}},
        {100, 60, D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY, {128, 128}},
        {100, 60, 0, {100, 60}},
        {100, 60, D3DPTEXTURECAPS_SQUAREONLY, {100, 100}},
        {64, 64, D3DPTEXTURECAPS_POW2, {64, 64}},
        {1, 129, D3DPTEXTURECAPS_POW2, {1, 256}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(vx::game::ArgbTexture::allocatedSize(test.width, test.height, test.caps), test.allocated)
            << test.width << " x " << test.height << " caps " << test.caps;
    }
}

// ---- PNG decoding ---------------------------------------------------------------------------------------

// A PNG texture over a file, as the archive's file textures are over an entry.
class PngFileTexture final : public vx::game::PngTexture {
public:
    // onReset() is called here and not left to a base constructor, because openStream() and
    // sourceName() are virtual and a base constructor would not reach these overrides. The path
    // has to be stored before the call, since openStream() reads it.
    explicit PngFileTexture(vx::WString path) : path_(std::move(path)) { onReset(); }
    ~PngFileTexture() = default;

protected:
    std::unique_ptr<vx::InStream> openStream() override {
        auto stream = std::make_unique<vx::FileInStream_>();
        stream->open(path_);
        return stream;
    }
    // The failure test looks for this name in the error output, so the two have to agree.
    std::string sourceName() const override { return "fixture.png"; }

private:
    vx::WString path_;
};

// The rows are the packed sample bytes as a PNG stores them, so their length has to fit width,
// height, depth and colour type; nothing here checks it.
PngImage image(PngColorType type, int depth, std::uint32_t width, std::uint32_t height,
               std::vector<std::uint8_t> rows) {
    PngImage png;
    png.width = width;
    png.height = height;
    png.colorType = type;
    png.bitDepth = depth;
    png.rows = std::move(rows);
    return png;
}

// Always 3 x 1 pixels over three colours. The alpha list may be shorter than the palette: with
// {0x00, 0x80} the third colour stays opaque.
PngImage palette(int depth, std::vector<std::uint8_t> rows, std::vector<std::uint8_t> alpha) {
    PngImage png = image(PngColorType::Palette, depth, 3, 1, std::move(rows));
    png.palette = {{0xFF, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x10, 0x20, 0x30}};
    png.paletteAlpha = std::move(alpha);
    return png;
}

// An 8 x 8 picture with every pixel different.
Pixels gradientPixels() {
    Pixels argb;
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            // The factors keep each channel inside its byte: x and y reach 7, so red and green end
            // at 210 and blue at 14 x 8 = 112. The last pixel is 0xFFD2D270.
            argb.push_back(0xFF000000 | x * 30 << 16 | y * 30 << 8 | (x + y) * 8);
        }
    }
    return argb;
}

// Both variants carry the same pixels, so the interlaced decode must give exactly what the plain
// one gives.
PngImage gradient(bool interlaced) {
    PngImage png = PngImage::fromArgb(8, 8, gradientPixels());
    png.interlaced = interlaced;
    return png;
}

struct DecodeCase {
    const char* name;
    PngImage png;
    Pixels pixels;
};

std::vector<DecodeCase> decodeCases() {
    // Samples fill a byte from the top bit: 0b10100000 holds the 1-bit greys 1, 0, 1, and
    // 0b00011000 the palette indices 0, 1, 2. Low depths are spread over the full range, so a
    // 4-bit 3 becomes 3 x 17 = 0x33. The 16-bit samples repeat one byte, as in 0xABAB, so cutting
    // off the low byte and rounding give the same result.
    return {
        {"grey 8", image(PngColorType::Grey, 8, 2, 1, {0x00, 0x80}), {0xFF000000, 0xFF808080}},
        {"grey 1", image(PngColorType::Grey, 1, 3, 1, {0b10100000}), {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 4", image(PngColorType::Grey, 4, 2, 1, {0x3F}), {0xFF333333, 0xFFFFFFFF}},
        {"grey 16", image(PngColorType::Grey, 16, 1, 1, {0xABAB >> 8, 0xAB}), {0xFFABABAB}},
        {"grey with alpha",
         image(PngColorType::GreyAlpha, 8, 2, 1, {0x40, 0x80, 0xFF, 0x00}),
         {0x80404040, 0x00FFFFFF}},
        {"palette 2", palette(2, {0b00011000}, {}), {0xFFFF0000, 0xFF008000, 0xFF102030}},
        {"palette with transparency",
         palette(8, {0, 1, 2}, {0x00, 0x80}),
         {0x00FF0000, 0x80008000, 0xFF102030}},
        {"RGB 8 gets alpha 255",
         image(PngColorType::Rgb, 8, 1, 2, {1, 2, 3, 4, 5, 6}),
         {0xFF010203, 0xFF040506}},
        {"RGB 16", image(PngColorType::Rgb, 16, 1, 1, {0xAB, 0xAB, 0x12, 0x12, 0xCD, 0xCD}), {0xFFAB12CD}},
        {"RGBA 8",
         image(PngColorType::Rgba, 8, 2, 1, {1, 2, 3, 4, 0xFF, 0xFE, 0xFD, 0xFC}),
         {0x04010203, 0xFCFFFEFD}},
        {"RGBA 16",
         image(PngColorType::Rgba, 16, 1, 1, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44}),
         {0x44112233}},
        {"not interlaced", gradient(false), gradientPixels()},
        {"interlaced", gradient(true), gradientPixels()},
    };
}

TEST(PngTextureTest, EveryColourTypeAndDepthDecodesToBgraTexels) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        const vx::test::TempDir dir;
        for (const DecodeCase& test : decodeCases()) {
            // The texture decodes in its constructor, so it no longer depends on the file when the
            // next case writes the same name.
            const PngFileTexture texture(dir.writeFile(u"fixture.png", writers::encodePng(test.png)));
            EXPECT_EQ(texture.usedWidth(), test.png.width) << test.name;
            EXPECT_EQ(texture.usedHeight(), test.png.height) << test.name;
            EXPECT_NE(texture.deviceTexture(), nullptr) << test.name;
            EXPECT_EQ(vx::test::uploadedPixels(texture), test.pixels) << test.name;
        }
    });
}

TEST(PngTextureTest, PicturesGoIntoTheCornerOfAPaddedTextureRowByRow) {
    vx::test::expectInFreshProcess([] {
        // The power-of-two cap pads the 3 x 3 picture to 4 x 4, so picture and texture have
        // different row lengths.
        vx::test::CapturingBatch engine(Caps{.textureCaps = D3DPTEXTURECAPS_POW2});
        const vx::test::TempDir dir;
        const PngImage png = image(PngColorType::Rgb, 8, 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5,
                                                                5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9});
        engine.device().clearCalls();
        const PngFileTexture texture(dir.writeFile(u"fixture.png", writers::encodePng(png)));
        EXPECT_EQ(texture.allocatedWidth(), 4u);
        EXPECT_EQ(texture.allocatedHeight(), 4u);
        // Texture 1 is the one that is drawn and texture 2 the staging texture: the rows are
        // written into 2 under a lock, and only after the unlock does UpdateTexture copy 2 into 1.
        EXPECT_EQ(engine.device().callTexts(),
                  (std::vector<std::string>{"CreateTexture(4, 4, 1, 0, 21, 0)",
                                            "CreateTexture(4, 4, 1, 512, 21, 2)", "LockRect(2, 0, 8192)",
                                            "UnlockRect(2, 0)", "UpdateTexture(2, 1)"}));
        // These are the picture's nine texels without the padding. Copied as one block instead of
        // row by row, the fourth texel would land in the unused last column of the first row.
        EXPECT_EQ(vx::test::uploadedPixels(texture),
                  (Pixels{0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404, 0xFF050505, 0xFF060606, 0xFF070707,
                          0xFF080808, 0xFF090909}));
    });
}

TEST(PngTextureTest, APngThatDoesNotDecodeLeavesAnEmptyTextureAndSaysWhy) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        const vx::test::TempDir dir;
        const std::vector<std::uint8_t> whole = writers::encodePng(gradient(true));
        PngImage huge = image(PngColorType::Grey, 8, 1, 1, {0});
        std::vector<std::uint8_t> oversized = writers::encodePng(huge);
        // IHDR width, big-endian at byte 16: larger than any texture the device makes.
        oversized[16] = 0x00;
        // The signature, the chunk length and the chunk type take 8 + 4 + 4 bytes, so the width
        // starts at 16; the four bytes set here make it 0x00100000, or 1048576.
        oversized[17] = 0x10;
        oversized[18] = 0x00;
        oversized[19] = 0x00;
        const struct {
            const char* name;
            std::vector<std::uint8_t> bytes;
        } cases[] = {
            {"truncated in the pixel data", {whole.begin(), whole.begin() + whole.size() / 2}},
            {"truncated in the header", {whole.begin(), whole.begin() + 20}},
            {"empty", {}},
            {"not a PNG", vx::test::bytesOf("GIF89a and so on")},
            {"wider than a texture", oversized},
        };
        for (const auto& test : cases) {
            engine.device().clearCalls();
            // The capture starts before the texture is made, because the decode and its message
            // happen in the constructor.
            testing::internal::CaptureStderr();
            const PngFileTexture texture(dir.writeFile(u"fixture.png", test.bytes));
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(texture.usedWidth(), 0u) << test.name;
            EXPECT_EQ(texture.usedHeight(), 0u) << test.name;
            EXPECT_EQ(texture.deviceTexture(), nullptr) << test.name;
            EXPECT_FALSE(texture.hasPicture()) << test.name;
            // A failed decode has to be noticed before a texture is created or locked, so that no
            // blank one is left on the device.
            EXPECT_TRUE(engine.device().calls().empty()) << test.name << ": nothing reaches the device";
            EXPECT_NE(said.find("\"fixture.png\""), std::string::npos) << test.name << ": " << said;
        }
    });
}

// ---- staging textures -------------------------------------------------------------------------------

TEST(StagingTextureCacheTest, KeepsTheSixteenSizesUsedLast) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        vx::game::StagingTextureCache& cache = vx::game::StagingTextureCache::instance();
        RecordingDevice& device = engine.device();
        // Counts the CreateTexture calls on record and then clears the record, so each check sees
        // only what happened after the one before.
        const auto creates = [&] {
            const auto count =
                std::count_if(device.calls().begin(), device.calls().end(),
                              [](const RecordedCall& call) { return call.op == DeviceOp::CreateTexture; });
            device.clearCalls();
            return count;
        };
        std::vector<platform::gfx::Texture*> made;
        for (std::uint32_t size = 1; size <= 16; ++size) {
            // The texture of width n lands at index n - 1, so made[2] is the 3 x 2 one.
            made.push_back(cache.get(size, 2));
        }
        EXPECT_EQ(creates(), 16);
        EXPECT_EQ(made[0]->pool(), D3DPOOL_SYSTEMMEM);
        EXPECT_EQ(made[0]->desc().usage, D3DUSAGE_DYNAMIC);
        // Until this call 1 x 2 is the oldest entry; the use moves it up, so 2 x 2 is the next to
        // go.
        EXPECT_EQ(cache.get(1, 2), made[0]) << "a hit moves to the front";
        EXPECT_EQ(creates(), 0);
        // The cache is full, so a seventeenth size costs an old one; the pointer in made[1] is not
        // used from here on.
        EXPECT_NE(cache.get(17, 2), nullptr) << "drops the least recent, 2 x 2";
        EXPECT_EQ(creates(), 1);
        EXPECT_EQ(cache.get(1, 2), made[0]);
        EXPECT_EQ(cache.get(3, 2), made[2]);
        EXPECT_EQ(creates(), 0);
        // Has to be made again, and takes the place of 4 x 2, which is now the least recent after
        // the hits on 1 x 2 and 3 x 2.
        cache.get(2, 2);
        EXPECT_EQ(creates(), 1);
    });
}

// ---- file textures and the cache --------------------------------------------------------------------

vx::test::Bytes pngOf(std::uint32_t width, std::uint32_t height, std::uint32_t color) {
    const Pixels pixels(std::size_t{width} * height, color);
    return writers::encodePng(PngImage::fromArgb(width, height, pixels));
}

std::size_t liveTextures() {
    // Counts default-pool resources, so staging textures, which are in system memory, do not
    // disturb the number. The cast is to a reference and throws if the device is of another kind.
    return dynamic_cast<DeviceBase&>(*vx::game::GraphicManager::instance().device())
        .liveDefaultPoolResources();
}

TEST(TextureCacheTest, SharesTexturesByExactNameWhileTheyAreUsed) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        const vx::test::ArchiveInWorkingDir archive(
            {{u"data/a.png", pngOf(4, 2, 0xFF112233)}, {u"data/A.png", pngOf(2, 2, 0xFF445566)}});
        TextureCache& cache = TextureCache::instance();
        // The baseline before the first load: a cached texture must add one to it, however many
        // uses it has, and give it back when its last use ends.
        const std::size_t before = liveTextures();
        auto first = cache.acquire(u"data/a.png");
        auto second = cache.acquire(u"data/a.png");
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(cache.useCount(u"data/a.png"), 2);
        EXPECT_EQ(first->usedWidth(), 4u);
        EXPECT_EQ(liveTextures(), before + 1);

        auto other = cache.acquire(u"data/A.png");
        EXPECT_NE(other.get(), first.get()) << "names differ in case";
        EXPECT_EQ(other->usedWidth(), 2u);
        other.reset();
        EXPECT_EQ(cache.useCount(u"data/A.png"), 0);

        first.reset();
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1);
        // Copying a handle adds no use: the count stays at 1 when the original goes and falls to 0
        // only with the last copy.
        auto copy = second;
        second.reset();
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1) << "copies share one use";
        copy.reset();
        EXPECT_EQ(cache.useCount(u"data/a.png"), 0);
        EXPECT_EQ(liveTextures(), before);

        engine.device().clearCalls();
        // The count had reached 0 and the texture was freed, so this acquire has to load the file
        // again.
        auto again = cache.acquire(u"data/a.png");
        EXPECT_EQ(engine.device().calls().front().op, DeviceOp::CreateTexture) << "decoded again";
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1);
        // An unlisted name and a null texture are both accepted and leave the counts as they are.
        cache.release(u"data/unknown.png");
        cache.releaseByTexture(nullptr);
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1);

        // File images hold one use each of the cached texture.
        {
            const auto image = vx::makeShared<vx::game::FileImage>(u"data/a.png");
            const auto twin = vx::makeShared<vx::game::FileImage>(u"data/a.png");
            EXPECT_EQ(image->texture().get(), again.get());
            EXPECT_EQ(twin->texture().get(), again.get());
            EXPECT_EQ(image->getSize(), (vx::game::ImageSize{4, 2}));
            // One use comes from the handle above and one from each image; the count returns to 1
            // when the scope ends and the images go.
            EXPECT_EQ(cache.useCount(u"data/a.png"), 3);
        }
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1);
        again.reset();
        EXPECT_EQ(cache.useCount(u"data/a.png"), 0);
        EXPECT_EQ(liveTextures(), before);
        cache.release(u"data/a.png");
        EXPECT_EQ(cache.useCount(u"data/a.png"), 0) << "a release of what is not listed changes nothing";
    });
}

TEST(TextureCacheTest, ReleaseByTextureFindsItsEntryAfterAReset) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        const vx::test::ArchiveInWorkingDir archive(
            {{u"data/a.png", pngOf(5, 3, 0xFF112233)}, {u"data/broken.png", vx::test::bytesOf("not a png")}});
        TextureCache& cache = TextureCache::instance();
        vx::game::FileTexture* texture = cache.getOrLoad(u"data/a.png");
        // getOrLoad() gives a raw pointer and adds a use that has to be released by hand, so this
        // second call makes the count 2.
        cache.getOrLoad(u"data/a.png");
        const platform::gfx::Texture* before = texture->deviceTexture();
        // The id is read now, because the device texture is gone after the loss and its address
        // could be reused by the new one.
        const std::uint32_t beforeId = before->id();

        vx::game::GraphicManager& graphics = vx::game::GraphicManager::instance();
        graphics.onDeviceLost();
        EXPECT_EQ(texture->deviceTexture(), nullptr);
        EXPECT_EQ(texture->usedWidth(), 5u) << "the sizes stay through the loss";
        graphics.resetDevice();
        ASSERT_NE(texture->deviceTexture(), nullptr);
        EXPECT_NE(texture->deviceTexture()->id(), beforeId) << "a new device texture";
        EXPECT_EQ(texture->usedWidth(), 5u);
        EXPECT_EQ(texture->usedHeight(), 3u);
        EXPECT_EQ(vx::test::uploadedPixels(*texture), Pixels(15, 0xFF112233));

        // The lookup goes by the texture object, which stayed the same through the reset although
        // its device texture is new. Two uses need two releases, and the pointer is not touched
        // after the second.
        cache.releaseByTexture(texture);
        EXPECT_EQ(cache.useCount(u"data/a.png"), 1);
        cache.releaseByTexture(texture);
        EXPECT_EQ(cache.useCount(u"data/a.png"), 0);

        // A texture that did not decode is listed by name only.
        testing::internal::CaptureStderr();
        vx::game::FileTexture* broken = cache.getOrLoad(u"data/broken.png");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("data/broken.png"), std::string::npos);
        EXPECT_EQ(broken->usedWidth(), 0u);
        cache.releaseByTexture(broken);
        // Still 1, because the release by texture did not find the entry; a use of a texture that
        // failed to decode has to be given back by name.
        EXPECT_EQ(cache.useCount(u"data/broken.png"), 1);
        cache.release(u"data/broken.png");
        EXPECT_EQ(cache.useCount(u"data/broken.png"), 0);
    });
}

TEST(TextureLossTest, TexturesMadeWhileTheDeviceIsLostAreMadeOnTheDeviceAtTheReset) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        const vx::test::ArchiveInWorkingDir archive({{u"data/a.png", pngOf(4, 4, 0xFF0000FF)}});
        vx::game::GraphicManager& graphics = vx::game::GraphicManager::instance();
        graphics.onDeviceLost();
        // Cleared after the loss, so the empty list below stands for the making of the two
        // textures alone.
        engine.device().clearCalls();
        const auto file = vx::makeShared<vx::game::FileTexture>(u"data/a.png");
        const auto filled = vx::makeShared<vx::test::FilledTexture>(3, 2, 0xFF00FF00);
        EXPECT_TRUE(engine.device().calls().empty());
        // The size comes from the picture and does not wait for the device, so it can be asked for
        // during a loss.
        EXPECT_EQ(file->usedWidth(), 4u);
        EXPECT_EQ(filled->usedWidth(), 3u);
        EXPECT_EQ(file->deviceTexture(), nullptr);
        graphics.resetDevice();
        // The asserts stop the test before uploadedPixels() gets a texture that has nothing on the
        // device. The two colours differ, so mixed-up uploads would show.
        ASSERT_NE(file->deviceTexture(), nullptr);
        ASSERT_NE(filled->deviceTexture(), nullptr);
        EXPECT_EQ(vx::test::uploadedPixels(*filled), Pixels(6, 0xFF00FF00));
        EXPECT_EQ(vx::test::uploadedPixels(*file), Pixels(16, 0xFF0000FF));
    });
}

// ---- steady frames -------------------------------------------------------------------------------------

TEST(SteadyFrameTest, ImagesMadeOnceAreDrawnEveryFrameWithoutUploadsOrArchiveReads) {
    vx::test::expectInFreshProcess([] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        // Padded textures: their draws go through the scaled copies.
        harness.recording()->caps.textureCaps = D3DPTEXTURECAPS_POW2;
        // The cap is set before initialize(), so that it already holds when the images are made:
        // the 5 x 3 picture then sits in an 8 x 4 texture.
        harness.initialize();
        const vx::test::ArchiveInWorkingDir archive({{u"data/a.png", pngOf(5, 3, 0xFF112233)}});
        platform::text::installGlyphSource(std::make_unique<platform::text::FakeGlyphSource>());
        vx::game::Font* font =
            vx::game::detail::FontManager::instance().getFont(vx::WString(u"fake"), 20, 1, 0);
        const auto file = vx::makeShared<vx::game::FileImage>(u"data/a.png");
        // A 2 x 2 part at (1, 1) of the sheet. It is built on the file image and draws from that
        // image's texture.
        const auto piece = vx::makeShared<vx::game::DivImage>(file, 1, 1, 2, 2);
        const auto text = vx::makeShared<vx::game::StringImage>(u"I", font, 0xFFFFFFFF);
        // From here on a read of the archive could not open it.
        ASSERT_EQ(std::remove("data.dat"), 0);
        const std::size_t textures = liveTextures();
        RecordingDevice& device = *harness.recordingDevice();
        // The uploads of the three images are over by now; clearing them leaves only the calls
        // that the frames make.
        device.clearCalls();
        for (int frame = 0; frame < 3; ++frame) {
            // Made anew for each frame and destroyed at the end of the pass, so all three are gone
            // before the calls are counted.
            const auto graphics = vx::game::GraphicManager::instance().createGraphicDevice();
            file->draw(graphics->graphics2D(), 0, 0, false);
            piece->drawRotated(graphics->graphics2D(), 20, 20, 0.5f, 2, true);
            text->draw(graphics->graphics2D(), 40, 0, false);
        }
        std::map<DeviceOp, int> counts;
        for (const RecordedCall& call : device.calls()) {
            // An operation that does not occur gets no entry here, and reading it below through []
            // adds one with the count 0.
            ++counts[call.op];
        }
        for (const DeviceOp op :
             {DeviceOp::CreateTexture, DeviceOp::LockRect, DeviceOp::UnlockRect, DeviceOp::UpdateTexture}) {
            EXPECT_EQ(counts[op], 0) << static_cast<int>(op);
        }
        // Two draws a frame and not three: the sheet and its piece follow each other on one
        // texture and go out together, while the text has a texture of its own.
        EXPECT_EQ(counts[DeviceOp::DrawPrimitiveUP], 3 * 2) << "the sheet and its piece share one record";
        EXPECT_EQ(liveTextures(), textures);
    });
}

} // namespace
