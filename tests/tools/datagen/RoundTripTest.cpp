// Every generated entry read back by the readers the game uses, one row per kind: the archive
// through the engine's own table and entry streams, pictures through its file textures, sounds
// through its decoders, models through its file models and effects through its effect glue, on
// the recording device with the generated archive as "data.dat"; stage files through the game's
// stage map reader. Event scripts have no reader yet (the event panel brings it): their row reads
// the byte layout that loader is specified to read.
#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tests/tools/datagen/TestReaders.h"
#include "tools/datagen/EffectBuilder.h"
#include "tools/datagen/StageLayout.h"

#include "game/scene/StageMap.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Effect.h"
#include "engine/game/FileModel.h"
#include "engine/game/FileTexture.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/WaveDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace datagen::test {
namespace {

using vx::game::WaveFormat;

vx::WString wide(const std::string& ascii) {
    return vx::WString(ascii.begin(), ascii.end());
}

// The generated entries as the archive "data.dat" in the working directory.
vx::test::ArchiveEntries archiveOf(const std::vector<GeneratedEntry>& entries) {
    vx::test::ArchiveEntries archive;
    for (const GeneratedEntry& entry : entries) {
        archive.emplace_back(std::u16string(entry.name.begin(), entry.name.end()), entry.bytes);
    }
    return archive;
}

// ---- archive ----------------------------------------------------------------------------------------

// The table lists every entry in order, the contents following it back to back.
void checkTable(const std::vector<GeneratedEntry>& entries) {
    const vx::ArchiveTable& table = vx::ArchiveTable::instance();
    ASSERT_EQ(table.count(), entries.size());
    std::uint32_t offset = 4;
    for (const GeneratedEntry& entry : entries) {
        offset += 2 + 2 * static_cast<std::uint32_t>(entry.name.size() + 1) + 4;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const vx::ArchiveEntry& stored = table.entries()[i];
        EXPECT_EQ(std::u16string_view(stored.name), std::u16string_view(wide(entries[i].name))) << i;
        EXPECT_EQ(stored.size, entries[i].bytes.size()) << entries[i].name;
        EXPECT_EQ(stored.offset, offset) << entries[i].name;
        offset += stored.size;
    }
}

// The entry found by its name reads back byte for byte.
void checkEntry(const GeneratedEntry& entry) {
    vx::ArcInStream stream(wide(entry.name));
    ASSERT_EQ(stream.size(), entry.bytes.size()) << entry.name;
    std::vector<std::uint8_t> read(entry.bytes.size());
    EXPECT_EQ(stream.read(read.data(), static_cast<std::uint32_t>(read.size())), read.size()) << entry.name;
    EXPECT_TRUE(read == entry.bytes) << entry.name;
}

// ---- rows -------------------------------------------------------------------------------------------

void checkPicture(const GeneratedEntry& entry, const Asset& asset) {
    const ImageParams& params = std::get<ImageParams>(asset.params);
    testing::internal::CaptureStderr();
    const vx::game::FileTexture texture(wide(entry.name).c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << entry.name << ": the decoder reported a failure";
    EXPECT_TRUE(texture.hasPicture()) << entry.name;
    EXPECT_EQ(texture.usedWidth(), static_cast<std::uint32_t>(params.width)) << entry.name;
    EXPECT_EQ(texture.usedHeight(), static_cast<std::uint32_t>(params.height)) << entry.name;
}

// Reads the whole source; a looping source stops after limit bytes.
std::uint64_t drain(vx::game::SoundDecoder& decoder, std::uint64_t limit) {
    std::vector<char> buffer(44100);
    std::uint64_t total = 0;
    while (!decoder.isEnd() && total < limit) {
        const std::uint32_t n = decoder.read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        if (n == 0) {
            break;
        }
        total += n;
    }
    return total;
}

vx::SharedPtr<vx::InStream, 1> streamOf(const GeneratedEntry& entry) {
    return vx::makeShared<vx::ArcInStream, 1>(wide(entry.name));
}

// The decoder plays exactly the size the data chunk states; the samples are the file's last chunk,
// right after the 16-byte format chunk.
void checkWave(const GeneratedEntry& entry, const Asset&) {
    constexpr std::size_t samplesStart = 44;
    ASSERT_GE(entry.bytes.size(), samplesStart) << entry.name;
    ByteReader header(entry.bytes);
    for (int skipped = 0; skipped < 10; ++skipped) {
        header.u32();
    }
    const std::uint32_t dataSize = header.u32();
    EXPECT_EQ(dataSize, entry.bytes.size() - samplesStart) << entry.name;
    vx::game::WaveDecoder decoder(streamOf(entry));
    WaveFormat format;
    decoder.readFormat(format);
    EXPECT_EQ(format, (WaveFormat{1, 1, 22050, 44100, 2, 16, 0})) << entry.name;
    EXPECT_EQ(drain(decoder, 1u << 24), dataSize) << entry.name;
    EXPECT_TRUE(decoder.isEnd()) << entry.name;
}

void checkMusic(const GeneratedEntry& entry, const MusicParams& params) {
    vx::game::OggDecoder once(streamOf(entry), vx::game::OggDecoder::noLoop);
    ASSERT_TRUE(once.isOpen()) << entry.name;
    WaveFormat format;
    once.readFormat(format);
    EXPECT_EQ(format, (WaveFormat{1, 2, 44100, 176400, 4, 16, 0})) << entry.name;
    const std::uint64_t bytes = drain(once, 1u << 28);
    EXPECT_TRUE(once.isEnd()) << entry.name;
    const double seconds = bytes / 176400.0;
    EXPECT_GT(seconds, params.loopMs * 0.001 + 1) << entry.name << ": longer than its loop point";
    EXPECT_GE(seconds, params.lengthMs * 0.001 - 2.5) << entry.name << ": about its length in whole bars";
    // With its loop point the track never ends: it plays on past its own length.
    vx::game::OggDecoder looping(streamOf(entry), params.loopMs);
    ASSERT_TRUE(looping.isOpen()) << entry.name;
    EXPECT_GE(drain(looping, 2 * bytes), 2 * bytes) << entry.name;
    EXPECT_FALSE(looping.isEnd()) << entry.name;
}

void checkVoice(const GeneratedEntry& entry) {
    vx::game::OggDecoder decoder(streamOf(entry), vx::game::OggDecoder::noLoop);
    ASSERT_TRUE(decoder.isOpen()) << entry.name;
    WaveFormat format;
    decoder.readFormat(format);
    EXPECT_EQ(format, (WaveFormat{1, 1, 22050, 44100, 2, 16, 0})) << entry.name;
    EXPECT_GT(drain(decoder, 1u << 24), 0.35 * 44100) << entry.name;
    EXPECT_TRUE(decoder.isEnd()) << entry.name;
}

void checkOgg(const GeneratedEntry& entry, const Asset& asset) {
    if (const auto* music = std::get_if<MusicParams>(&asset.params)) {
        checkMusic(entry, *music);
    } else {
        checkVoice(entry);
    }
}

// The texture table a stage passes to its models, from the archive.
std::vector<vx::SharedPtr<vx::game::Texture>> texturesOf(StageId stage) {
    std::vector<vx::SharedPtr<vx::game::Texture>> table;
    for (const std::string& texture : stageInfo(stage).textures) {
        table.push_back(texture.empty() ? nullptr
                                        : vx::makeShared<vx::game::FileTexture>(
                                              wide("data/stage/texture/" + texture + ".png").c_str()));
    }
    return table;
}

// The reader takes only whole files of the exact length, with every index below V and no more
// materials than the stage's texture table has entries.
void checkModel(const GeneratedEntry& entry, const Asset& asset) {
    const std::vector<vx::SharedPtr<vx::game::Texture>> textures =
        texturesOf(std::get<ModelParams>(asset.params).stage);
    vx::SharedPtr<vx::game::FileModel> model;
    EXPECT_EQ(vx::test::fatalErrorOf([&] {
                  model =
                      vx::makeShared<vx::game::FileModel>(wide(entry.name), textures.data(), textures.size());
              }),
              std::nullopt)
        << entry.name;
    const std::optional<writers::VxmModel> layout = readVxm(entry.bytes);
    ASSERT_TRUE(model && layout) << entry.name;
    EXPECT_EQ(model->vertexCount(), layout->vertices.size()) << entry.name;
    ASSERT_EQ(model->materialCount(), layout->materials.size()) << entry.name;
    for (std::size_t m = 0; m < layout->materials.size(); ++m) {
        EXPECT_EQ(model->indexCount(m), layout->indices[m].size()) << entry.name << " material " << m;
    }
}

// Finite effects end at their duration; looping ones are still there long after.
void checkEffect(const GeneratedEntry& entry, const Asset& asset) {
    const int duration = std::get<EffectParams>(asset.params).duration;
    vx::SharedPtr<vx::game::Effect> effect;
    ASSERT_EQ(vx::test::fatalErrorOf([&] { effect = vx::makeShared<vx::game::Effect>(wide(entry.name)); }),
              std::nullopt)
        << entry.name;
    const vx::SharedPtr<vx::game::EffectPlayback> playback = effect->play(0, 0, 0);
    const int limit = duration == 0 ? 10 * EffectBuilder::loopWindow : duration + 2;
    int frames = 0;
    while (playback->exists() && frames < limit) {
        playback->update();
        ++frames;
    }
    if (duration == 0) {
        EXPECT_TRUE(playback->exists()) << entry.name << " should loop";
    } else {
        EXPECT_FALSE(playback->exists()) << entry.name << " should end";
        EXPECT_GE(frames, duration - 1) << entry.name << " ends early";
    }
}

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return at + 4 <= bytes.size() ? vx::loadU32Le(&bytes[at]) : 0;
}

// The game's stage map reader keeps every record of the file and reports nothing; the file holds
// exactly its blocks; floor chains point both ways and join end to end. Once the archive holds a
// stage's file 1, the whole stage reads through the per-stage loader.
void checkTerrain(const GeneratedEntry& entry, const Asset& asset) {
    tesk::StageMap map;
    map.layers.resize(1);
    vx::ArcInStream in(wide(entry.name));
    testing::internal::CaptureStderr();
    map.readLayer(in, 0, entry.name);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << entry.name;
    const tesk::StageLayerMap& layer = map.layers[0];
    const std::vector<std::uint8_t>& bytes = entry.bytes;
    const std::size_t rectsAt = 4 + 72 * std::size_t{u32At(bytes, 0)} + 16;
    const std::size_t trianglesAt = rectsAt + 4 + 16 * std::size_t{u32At(bytes, rectsAt)};
    EXPECT_EQ(layer.lines.size(), u32At(bytes, 0)) << entry.name;
    EXPECT_EQ(layer.rects.size(), u32At(bytes, rectsAt)) << entry.name;
    EXPECT_EQ(layer.triangles.size(), u32At(bytes, trianglesAt)) << entry.name;
    EXPECT_EQ(bytes.size(), trianglesAt + 4 + 24 * layer.triangles.size()) << entry.name;
    EXPECT_TRUE(std::isfinite(map.xMin) && map.xMin < map.xMax && map.yMin < map.yMax) << entry.name;
    const auto count = static_cast<std::int32_t>(layer.lines.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const tesk::TerrainLine& l = layer.lines[static_cast<std::size_t>(i)];
        if (l.nextLine >= 0) {
            const tesk::TerrainLine& n = layer.lines[static_cast<std::size_t>(l.nextLine)];
            EXPECT_EQ(n.prevLine, i) << entry.name;
            EXPECT_EQ(n.x1, l.x2) << entry.name;
            EXPECT_EQ(n.y1, l.y2) << entry.name;
        }
        if (l.prevLine >= 0) {
            EXPECT_EQ(layer.lines[static_cast<std::size_t>(l.prevLine)].nextLine, i) << entry.name;
        }
    }
    const TerrainParams& params = std::get<TerrainParams>(asset.params);
    if (params.fileNumber == 1) {
        const StageInfo& info = stageInfo(params.stage);
        testing::internal::CaptureStderr();
        const tesk::StageMap stage = tesk::StageMap::load(wide(info.folder + "layer"), info.layerCount);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << info.folder;
        ASSERT_EQ(stage.layers.size(), static_cast<std::size_t>(info.layerCount));
        for (const tesk::StageLayerMap& l : stage.layers) {
            EXPECT_FALSE(l.lines.empty()) << info.folder;
        }
        EXPECT_TRUE(stage.xMin < stage.xMax && stage.yMin < stage.yMax) << info.folder;
    }
}

std::vector<std::u16string> tokensOf(std::u16string_view command) {
    std::vector<std::u16string> tokens(1);
    for (char16_t c : command) {
        if (c == u',') {
            tokens.emplace_back();
        } else {
            tokens.back() += c;
        }
    }
    return tokens;
}

int numberOf(const std::u16string& token) {
    return std::stoi(std::string(token.begin(), token.end()));
}

// A command the event panel knows, on portraits it has, with their image indices and the event
// sounds; blanks after commas would make a portrait name unknown.
void checkCommand(const std::string& name, const std::vector<std::u16string>& tokens) {
    static const std::set<std::u16string> commands = {u"sp",  u"stp", u"a",    u"d",  u"f",  u"ff",
                                                      u"id",  u"ss",  u"flip", u"se", u"fl", u"bl",
                                                      u"ble", u"ms",  u"mc",   u"ne"};
    static const std::set<std::u16string> portraitCommands = {u"sp", u"stp", u"a",  u"d",   u"f",
                                                              u"ff", u"id",  u"ss", u"flip"};
    static const std::map<std::u16string, int> images = {{u"sera", 7}, {u"saki", 11}, {u"mill", 8}};
    EXPECT_EQ(commands.count(tokens[0]), 1u) << name;
    const bool portrait = portraitCommands.count(tokens[0]) == 1;
    if (portrait) {
        ASSERT_GE(tokens.size(), 2u) << name;
        EXPECT_EQ(images.count(tokens[1]), 1u) << name << ": portrait without pictures";
    }
    const bool setsImage =
        (tokens[0] == u"f" || tokens[0] == u"ff" || tokens[0] == u"id") && tokens.size() == 3;
    if (portrait && setsImage && images.count(tokens[1]) == 1) {
        EXPECT_LT(numberOf(tokens[2]), images.at(tokens[1])) << name;
    }
    if (tokens[0] == u"se") {
        ASSERT_EQ(tokens.size(), 2u) << name;
        EXPECT_TRUE(numberOf(tokens[1]) >= 0 && numberOf(tokens[1]) <= 11) << name;
    }
}

// UTF-16LE after a byte-order mark, line feeds only, lines of at most 30 glyphs, pages of at most
// four lines, only commands the event panel knows.
void checkScript(const GeneratedEntry& entry, const Asset&) {
    const std::vector<std::uint8_t>& bytes = entry.bytes;
    ASSERT_GE(bytes.size(), 2u) << entry.name;
    EXPECT_EQ(bytes[0], 0xFF) << entry.name;
    EXPECT_EQ(bytes[1], 0xFE) << entry.name;
    EXPECT_EQ(bytes.size() % 2, 0u) << entry.name;
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    }
    EXPECT_EQ(text.find(u'\r'), std::u16string::npos) << entry.name;
    int glyphs = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'[') {
            const std::size_t end = text.find(u']', i);
            ASSERT_NE(end, std::u16string::npos) << entry.name;
            checkCommand(entry.name, tokensOf(std::u16string_view(text).substr(i + 1, end - i - 1)));
            i = end;
        } else if (text[i] == u'\n') {
            const bool page = i + 1 < text.size() && text[i + 1] == u'\n';
            lines = page ? 1 : lines + 1;
            glyphs = 0;
            i += page ? 1 : 0;
        } else {
            EXPECT_LT(++glyphs, 31) << entry.name << ": a line holds at most 30 glyphs";
            EXPECT_LE(lines, 4) << entry.name << ": pages of four lines at most";
        }
    }
}

struct Row {
    const char* extension;
    const char* reader;
    void (*check)(const GeneratedEntry&, const Asset&);
};

const Row rows[] = {
    {".png", "the engine's file texture", checkPicture},
    {".wav", "the engine's WAVE decoder", checkWave},
    {".ogg", "the engine's Ogg decoder", checkOgg},
    {".vxm1", "the engine's file model", checkModel},
    {".efk", "the engine's effect glue and particle runtime", checkEffect},
    {".vxh", "the game's stage map reader", checkTerrain},
    {".txt", "the event scripts' byte layout (no engine reader yet)", checkScript},
};

TEST(RoundTrip, EveryEntryReadsBackThroughTheReadersTheGameUses) {
    vx::test::expectInFreshProcess([] {
        const std::vector<GeneratedEntry>& entries = generatedData();
        const vx::test::ArchiveInWorkingDir archive(archiveOf(entries));
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        checkTable(entries);
        std::map<const Row*, int> checked;
        for (const GeneratedEntry& entry : entries) {
            checkEntry(entry);
            const Asset* asset = findAsset(entry.name);
            ASSERT_NE(asset, nullptr) << entry.name;
            const std::string extension = std::filesystem::path(entry.name).extension().string();
            const Row* row = std::find_if(std::begin(rows), std::end(rows),
                                          [&](const Row& r) { return extension == r.extension; });
            ASSERT_NE(row, std::end(rows)) << entry.name;
            row->check(entry, *asset);
            ++checked[row];
            harness.recordingDevice()->clearCalls();
        }
        for (const Row& row : rows) {
            EXPECT_GT(checked[&row], 0) << row.extension << " through " << row.reader;
        }
    });
}

} // namespace
} // namespace datagen::test
