/*
 * Turns manifest assets into the bytes of their files and packs them into one archive. contents()
 * dispatches on the parameter type held in the asset's variant; the matching ContentMaker overload
 * has the data built in memory and passes it to the writer for its format. generate() spreads this
 * work over threads that share an atomic index and a result vector sized beforehand, so results
 * keep the order of the request whichever thread finishes first. archive() then adds finished
 * entries one after another in the order it receives them.
 */
#include "tools/datagen/Generator.h"

#include "tools/datagen/EffectBuilder.h"
#include "tools/datagen/ImagePainter.h"
#include "tools/datagen/ModelBuilder.h"
#include "tools/datagen/MusicSynth.h"
#include "tools/datagen/SoundSynth.h"
#include "tools/datagen/StageLayout.h"
#include "tools/datagen/TerrainBuilder.h"
#include "tools/datagen/VoiceSynth.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/EventScriptWriter.h"
#include "tools/writers/OggWriter.h"
#include "tools/writers/PngWriter.h"
#include "tools/writers/VxhWriter.h"
#include "tools/writers/VxmWriter.h"
#include "tools/writers/WavWriter.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace datagen {
namespace {

constexpr float musicQuality = 0.2f;
constexpr float voiceQuality = 0.2f;

// The visitor for the asset's variant. std::visit needs a viable overload for every alternative,
// so a new parameter type without one here fails to compile.
struct ContentMaker {
    // Refers to the asset's own name, so the visitor must not outlive the asset; contents() uses
    // it as a temporary for one visit.
    const std::string& name;

    std::vector<std::uint8_t> operator()(const ImageParams& params) const {
        const Canvas canvas = ImagePainter::paint(name, params);
        return writers::encodePng(writers::PngImage::fromArgb(static_cast<std::uint32_t>(canvas.width()),
                                                              static_cast<std::uint32_t>(canvas.height()),
                                                              canvas.pixels()));
    }
    std::vector<std::uint8_t> operator()(const WaveParams& params) const {
        const std::vector<std::int16_t> samples = SoundSynth::render(name, params);
        return writers::WavWriter::plain({1, 1, SoundSynth::rate, 16}, writers::WavWriter::pcm16(samples));
    }
    std::vector<std::uint8_t> operator()(const MusicParams& params) const {
        return writers::OggWriter(2, MusicSynth::rate)
            .quality(musicQuality)
            .image(MusicSynth::render(name, params));
    }
    std::vector<std::uint8_t> operator()(const VoiceParams& params) const {
        return writers::OggWriter(1, VoiceSynth::rate)
            .quality(voiceQuality)
            .image(VoiceSynth::render(name, params));
    }
    std::vector<std::uint8_t> operator()(const ModelParams& params) const {
        return writers::VxmWriter::write(ModelBuilder::build(name, params));
    }
    std::vector<std::uint8_t> operator()(const TerrainParams& params) const {
        return writers::VxhWriter::write(
            TerrainBuilder::build(stageLayout(params.stage).layerOfFile(params.fileNumber)));
    }
    std::vector<std::uint8_t> operator()(const EffectParams& params) const {
        return writers::EffectWriter::write(EffectBuilder::build(params));
    }
    std::vector<std::uint8_t> operator()(const ScriptParams& params) const {
        return writers::EventScriptWriter::write(params.text);
    }
};

} // namespace

std::vector<std::uint8_t> Generator::contents(const Asset& asset) {
    return std::visit(ContentMaker{asset.name}, asset.params);
}

std::vector<GeneratedEntry> Generator::generate(const std::vector<const Asset*>& assets, unsigned threads) {
    std::vector<GeneratedEntry> entries(assets.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one thread only, so no two threads write the
        // same element and entries needs no lock.
        for (std::size_t i = next++; i < assets.size(); i = next++) {
            entries[i] = {assets[i]->name, contents(*assets[i])};
        }
    };
    if (threads == 0) {
        // hardware_concurrency() may return 0 when the count is unknown.
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 8 threads for 3 assets start 2
    // helpers, and an empty list starts none.
    for (unsigned t = 1; t < std::min<std::size_t>(threads, assets.size()); ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    return entries;
}

std::vector<GeneratedEntry> Generator::generateAll(unsigned threads) {
    std::vector<const Asset*> all;
    for (const Asset& asset : manifest()) {
        all.push_back(&asset);
    }
    return generate(all, threads);
}

std::vector<std::uint8_t> Generator::archive(const std::vector<GeneratedEntry>& entries) {
    writers::ArchiveWriter writer;
    for (const GeneratedEntry& entry : entries) {
        // Each char is widened by itself, which keeps ASCII names intact but would not decode
        // UTF-8.
        writer.add(std::u16string(entry.name.begin(), entry.name.end()), entry.bytes);
    }
    return writer.image();
}

} // namespace datagen
