// Round trips of the generated entries: the archive through the engine's own table and streams,
// and every entry through a reader of its format (libpng for PNG, vorbisfile for Ogg, the byte
// layouts for the rest), checked against its manifest parameters.
#include "tests/support/TempDir.h"
#include "tests/tools/datagen/TestReaders.h"
#include "tools/datagen/EffectBuilder.h"
#include "tools/datagen/Manifest.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "platform/fx/runtime/EffectParser.h"
#include "platform/fx/runtime/ParticleManager.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace datagen::test {
namespace {

vx::WString wide(const std::string& ascii) {
    return vx::WString(ascii.begin(), ascii.end());
}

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

TEST(Archive, EngineTableFindsEveryEntryWithItsBytes) {
    const std::vector<GeneratedEntry>& entries = generatedData();
    vx::test::TempDir dir;
    const vx::WString path = dir.writeFile(u"data.dat", Generator::archive(entries));
    const vx::ArchiveTable table(path);
    ASSERT_EQ(table.count(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GeneratedEntry& entry = entries[i];
        // Stored with the prefix; the game asks with it.
        EXPECT_EQ(std::u16string_view(table.entries()[i].name),
                  std::u16string(entry.name.begin(), entry.name.end()));
        vx::ArcInStream stream(table, wide(entry.name));
        ASSERT_EQ(stream.size(), entry.bytes.size()) << entry.name;
        std::vector<std::uint8_t> read(entry.bytes.size());
        EXPECT_EQ(stream.read(read.data(), static_cast<std::uint32_t>(read.size())), read.size())
            << entry.name;
        EXPECT_TRUE(read == entry.bytes) << entry.name;
    }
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

void checkImage(const std::string& name, const ImageParams& params, const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    ASSERT_TRUE(decodePng(bytes, d)) << name;
    EXPECT_EQ(d.width, static_cast<std::uint32_t>(params.width)) << name;
    EXPECT_EQ(d.height, static_cast<std::uint32_t>(params.height)) << name;
    if (params.style != ImageStyle::Sheet) {
        return;
    }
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
    };
    for (const Probe& p : probes) {
        Decoded d;
        ASSERT_TRUE(decodePng(bytesOf(p.name), d)) << p.name;
        EXPECT_EQ(d.alpha(p.x, p.y), p.alpha) << p.name << " at " << p.x << "," << p.y;
    }
}

// --- WAV ---

void checkWave(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    ASSERT_EQ(in.u32(), 0x46464952u) << name; // "RIFF"
    EXPECT_EQ(in.u32(), bytes.size() - 8) << name;
    EXPECT_EQ(in.u32(), 0x45564157u) << name; // "WAVE"
    EXPECT_EQ(in.u32(), 0x20746D66u) << name; // "fmt "
    EXPECT_EQ(in.u32(), 16u) << name;
    EXPECT_EQ(in.u16(), 1) << name; // PCM
    EXPECT_EQ(in.u16(), 1) << name; // mono
    EXPECT_EQ(in.u32(), 22050u) << name;
    EXPECT_EQ(in.u32(), 44100u) << name;
    EXPECT_EQ(in.u16(), 2) << name;
    EXPECT_EQ(in.u16(), 16) << name;
    EXPECT_EQ(in.u32(), 0x61746164u) << name; // "data"
    const std::uint32_t size = in.u32();
    EXPECT_EQ(size, in.remaining()) << name << ": no chunk may follow the samples";
    EXPECT_EQ(size % 2, 0u) << name;
    const double seconds = size / 44100.0;
    EXPECT_GE(seconds, 0.07) << name;
    EXPECT_LE(seconds, 0.81) << name;
    int peak = 0;
    while (in.remaining() >= 2) {
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(in.u16()))));
    }
    EXPECT_NEAR(peak, 16384, 200) << name << ": peak at -6 dBFS";
}

// --- Ogg ---

struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t position = 0;
};

std::size_t readMemory(void* target, std::size_t size, std::size_t count, void* source) {
    Memory& m = *static_cast<Memory*>(source);
    const std::size_t n = std::min(count, (m.bytes->size() - m.position) / size);
    std::memcpy(target, m.bytes->data() + m.position, n * size);
    m.position += n * size;
    return n;
}

int seekMemory(void* source, ogg_int64_t offset, int origin) {
    Memory& m = *static_cast<Memory*>(source);
    const ogg_int64_t base = origin == SEEK_SET   ? 0
                             : origin == SEEK_CUR ? static_cast<ogg_int64_t>(m.position)
                                                  : static_cast<ogg_int64_t>(m.bytes->size());
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m.bytes->size())) {
        return -1;
    }
    m.position = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->position);
}

void checkOgg(const std::string& name, const std::vector<std::uint8_t>& bytes, int channels, long rate,
              double minSeconds, int loopMs) {
    Memory memory{&bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    ASSERT_EQ(ov_open_callbacks(&memory, &file, nullptr, 0, callbacks), 0) << name;
    const vorbis_info* info = ov_info(&file, -1);
    EXPECT_EQ(info->channels, channels) << name;
    EXPECT_EQ(info->rate, rate) << name;
    const double total = ov_time_total(&file, -1);
    EXPECT_GE(total, minSeconds) << name;
    if (loopMs >= 0) {
        // Longer than its loop point, and the jump back to it gives samples again.
        EXPECT_GT(total, loopMs * 0.001 + 1) << name;
        EXPECT_EQ(ov_time_seek(&file, loopMs * 0.001), 0) << name;
        char buffer[4096];
        int section = 0;
        EXPECT_GT(ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section), 0) << name;
    }
    ov_clear(&file);
}

// --- Scripts and effects ---

void checkScript(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_GE(bytes.size(), 2u) << name;
    EXPECT_EQ(bytes[0], 0xFF) << name;
    EXPECT_EQ(bytes[1], 0xFE) << name;
    EXPECT_EQ(bytes.size() % 2, 0u) << name;
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    }
    EXPECT_EQ(text.find(u'\r'), std::u16string::npos) << name;
    const std::set<std::u16string> commands = {u"sp",   u"stp", u"a",  u"d",  u"f",   u"ff", u"id", u"ss",
                                               u"flip", u"se",  u"fl", u"bl", u"ble", u"ms", u"mc", u"ne"};
    const std::pair<std::u16string, int> portraits[] = {{u"sera", 7}, {u"saki", 11}, {u"mill", 8}};
    int glyphs = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'[') {
            const std::size_t end = text.find(u']', i);
            ASSERT_NE(end, std::u16string::npos) << name;
            std::vector<std::u16string> tokens;
            std::u16string token;
            for (char16_t c : text.substr(i + 1, end - i - 1)) {
                if (c == u',') {
                    tokens.push_back(token);
                    token.clear();
                } else {
                    token += c;
                }
            }
            tokens.push_back(token);
            EXPECT_EQ(commands.count(tokens[0]), 1u) << name;
            for (const auto& [portrait, images] : portraits) {
                if (tokens.size() >= 2 && tokens[1] == portrait &&
                    (tokens[0] == u"f" || tokens[0] == u"id") && tokens.size() == 3) {
                    const int image = std::stoi(std::string(tokens[2].begin(), tokens[2].end()));
                    EXPECT_LT(image, images) << name;
                }
            }
            if (tokens[0] == u"se") {
                const int n = std::stoi(std::string(tokens[1].begin(), tokens[1].end()));
                EXPECT_TRUE(n >= 0 && n <= 11) << name;
            }
            i = end;
        } else if (text[i] == u'\n') {
            const bool page = i + 1 < text.size() && text[i + 1] == u'\n';
            lines = page ? 1 : lines + 1;
            glyphs = 0;
            i += page ? 1 : 0;
        } else {
            EXPECT_LT(++glyphs, 31) << name << ": a line holds at most 30 glyphs";
            EXPECT_LE(lines, 4) << name << ": pages of four lines at most";
        }
    }
}

// Effects through the particle runtime: every file parses in its format, finite effects end at
// their duration, looping ones are still there long after.
class GeneratedEffects : public platform::fx::EffectLoader {
public:
    bool load(const char16_t* path, void*& data, std::int32_t& size) override {
        const std::u16string wanted(path);
        const std::vector<std::uint8_t>& bytes = bytesOf(std::string(wanted.begin(), wanted.end()));
        data = const_cast<std::uint8_t*>(bytes.data());
        size = static_cast<std::int32_t>(bytes.size());
        return !bytes.empty();
    }
    void unload(void*, std::int32_t) override {}
};

struct ManagerDeleter {
    void operator()(platform::fx::Manager* manager) const { manager->destroy(); }
};

TEST(Content, EffectsPlayInTheRuntimeForTheirDuration) {
    std::unique_ptr<platform::fx::ParticleManager, ManagerDeleter> manager(
        new platform::fx::ParticleManager(16));
    manager->setEffectLoader(std::make_unique<GeneratedEffects>());
    for (const Asset& asset : manifest()) {
        const auto* effect = std::get_if<EffectParams>(&asset.params);
        if (effect == nullptr) {
            continue;
        }
        const std::vector<std::uint8_t>& bytes = bytesOf(asset.name);
        platform::fx::EffectData data;
        std::string error;
        ASSERT_EQ(platform::fx::EffectParser::parse(bytes, data, error), platform::fx::ParseStatus::parsed)
            << asset.name << ": " << error;
        for (const platform::fx::EmitterData& emitter : data.emitters) {
            EXPECT_TRUE(emitter.texture.empty()) << asset.name << ": effects name no texture";
        }
        const std::u16string path(asset.name.begin(), asset.name.end());
        platform::fx::Effect* loaded = manager->createEffect(path.c_str(), &error);
        ASSERT_NE(loaded, nullptr) << asset.name << ": " << error;
        const platform::fx::Handle handle = manager->play(loaded, 0, 0, 0);
        const int limit = effect->duration == 0 ? 10 * EffectBuilder::loopWindow : effect->duration + 2;
        int frames = 0;
        while (manager->exists(handle) && frames < limit) {
            manager->updateHandle(handle, 1.0f);
            ++frames;
        }
        if (effect->duration == 0) {
            EXPECT_TRUE(manager->exists(handle)) << asset.name << " should loop";
        } else {
            EXPECT_FALSE(manager->exists(handle)) << asset.name << " should end";
            EXPECT_GE(frames, effect->duration - 1) << asset.name << " ends early";
        }
        manager->stopEffect(handle);
        loaded->release();
    }
}

TEST(Content, EveryEntryReadsBackAsItsManifestDescribes) {
    for (const GeneratedEntry& entry : generatedData()) {
        const Asset* asset = findAsset(entry.name);
        ASSERT_NE(asset, nullptr) << entry.name;
        const AssetParams& params = asset->params;
        if (const auto* image = std::get_if<ImageParams>(&params)) {
            checkImage(entry.name, *image, entry.bytes);
        } else if (std::holds_alternative<WaveParams>(params)) {
            checkWave(entry.name, entry.bytes);
        } else if (const auto* music = std::get_if<MusicParams>(&params)) {
            checkOgg(entry.name, entry.bytes, 2, 44100, music->lengthMs * 0.001 - 2.5, music->loopMs);
        } else if (std::holds_alternative<VoiceParams>(params)) {
            checkOgg(entry.name, entry.bytes, 1, 22050, 0.35, -1);
        } else if (std::holds_alternative<ScriptParams>(params)) {
            checkScript(entry.name, entry.bytes);
        }
    }
}

} // namespace
} // namespace datagen::test
