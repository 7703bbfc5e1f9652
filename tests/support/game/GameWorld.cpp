/*
 * Builds the process-wide engine that scene tests share. The first call of instance installs the
 * recording effect runtime, then makes the sample archive and starts the main loop on top of it.
 * Both are function-local statics, so later calls reuse them. The effect log gathers lines across
 * tests until one of the take methods empties it.
 */
#include "tests/support/game/GameWorld.h"

#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/datagen/Generator.h"
#include "tools/writers/PngWriter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <utility>

namespace tesk::test {
namespace {

// Stage models and music take long to make and no scene test draws or hears them; the base
// music is kept, as the scene starts it.
bool wanted(const datagen::Asset& asset) {
    if (asset.name == "data/bgm/kyoten.ogg") {
        return true;
    }
    const bool model = asset.name.ends_with(".vxm1");
    return !model && !asset.name.starts_with("data/bgm/") && asset.name != "data/title.ogg";
}

// A picture of the asset's size, wholly transparent: painting and encoding the real pictures
// costs seconds under the sanitizers, and scene tests use only their sizes.
std::vector<std::uint8_t> blankPicture(const datagen::ImageParams& params) {
    // One bit per pixel and a one-colour palette with alpha 0: rows of zero bytes then make each
    // pixel point at the transparent entry.
    writers::PngImage image;
    image.width = static_cast<std::uint32_t>(params.width);
    image.height = static_cast<std::uint32_t>(params.height);
    image.colorType = writers::PngColorType::Palette;
    image.bitDepth = 1;
    image.palette = {{0, 0, 0}};
    image.paletteAlpha = {0};
    image.rows.assign(image.rowBytes() * image.height, 0);
    return writers::encodePng(image);
}

vx::test::ArchiveEntries sampleArchive() {
    std::vector<const datagen::Asset*> assets;
    vx::test::ArchiveEntries entries;
    const auto add = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
        entries.emplace_back(std::u16string(name.begin(), name.end()), std::move(bytes));
    };
    // Pictures skip the generator and go straight into the entries; other wanted assets are
    // collected and generated together in one call.
    for (const datagen::Asset& asset : datagen::manifest()) {
        if (const auto* picture = std::get_if<datagen::ImageParams>(&asset.params)) {
            add(asset.name, blankPicture(*picture));
        } else if (wanted(asset)) {
            assets.push_back(&asset);
        }
    }
    for (datagen::GeneratedEntry& entry : datagen::Generator::generate(assets)) {
        add(entry.name, std::move(entry.bytes));
    }
    return entries;
}

// Members are built in declaration order, so the archive is in place before the loop is made and
// initialized. Destruction runs the other way, loop first.
struct Engine {
    Engine() : archive(sampleArchive()), loop(vx::test::GraphicsBackend::recording) {
        directory = std::filesystem::current_path().string();
        loop.initialize();
    }
    vx::test::ArchiveInWorkingDir archive;
    vx::test::MainLoopHarness loop;
    std::string directory;
};

// Kept apart from GameWorld because statics are destroyed in reverse order of completion. This log
// is finished before the engine and the world, so it is still alive when they go.
platform::fx::FxCallLog& processEffectLog() {
    static platform::fx::FxCallLog log;
    return log;
}

Engine& engine() {
    static Engine made;
    return made;
}

} // namespace

GameWorld& GameWorld::instance() {
    static GameWorld world;
    return world;
}

GameWorld::GameWorld() : effectLog(processEffectLog()) {
    // Must come before engine(), so that effect calls made while the loop starts already reach the
    // recording runtime.
    platform::fx::installRecordingRuntime(effectLog);
    engine();
}

std::vector<std::string> GameWorld::takeEffectLog() {
    return std::exchange(effectLog.lines, {});
}

std::vector<std::string> GameWorld::takeEffectCalls(const std::vector<std::string>& names) {
    // A line "Manager.setRotation(7, 0, 0, 1, 1.5)" becomes "setRotation(#, 0, 0, 1, 1.5)". Only a
    // first argument made wholly of digits is replaced; a trailing " = 12" is cut off.
    static const std::regex noise(R"(^Manager\.| = \d+$)");
    static const std::regex handle(R"(^(\w+)\(\d+([,)]))");
    std::vector<std::string> calls;
    // This drains the whole log, so calls whose names were not asked for are lost to later takes
    // as well.
    for (const std::string& line : takeEffectLog()) {
        const std::string call = std::regex_replace(std::regex_replace(line, noise, ""), handle, "$1(#$2");
        const std::string name = call.substr(0, call.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            calls.push_back(call);
        }
    }
    return calls;
}

vx::test::MainLoopHarness& GameWorld::loop() {
    return engine().loop;
}

const std::string& GameWorld::directory() const {
    return engine().directory;
}

} // namespace tesk::test
