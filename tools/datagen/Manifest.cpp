/*
 * Builds the asset list on first use, part by part in archive order, and looks entries up by name
 * through an index of pointers into that list.
 */
#include "tools/datagen/Manifest.h"

#include <unordered_map>

namespace datagen {
namespace {

std::vector<Asset> buildManifest() {
    std::vector<Asset> assets;
    appendImages(assets);
    appendSounds(assets);
    appendEffects(assets);
    appendStageFiles(assets);
    appendScripts(assets);
    return assets;
}

} // namespace

const std::vector<Asset>& manifest() {
    static const std::vector<Asset> assets = buildManifest();
    return assets;
}

const Asset* findAsset(const std::string& name) {
    static const std::unordered_map<std::string, const Asset*> byName = [] {
        std::unordered_map<std::string, const Asset*> map;
        for (const Asset& a : manifest()) {
            // The pointers stay valid because the static list never changes after it is built. For
            // a duplicate name emplace keeps the first entry.
            map.emplace(a.name, &a);
        }
        return map;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

} // namespace datagen
