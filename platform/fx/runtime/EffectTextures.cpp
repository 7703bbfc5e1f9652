/*
 * Turns each emitter's texture name into an index into a table of distinct paths, and loads or
 * unloads that whole table together. The constructor builds the table and loads it; later unload()
 * and load() switch it off and on, and loaded_ makes a repeated call of either do nothing.
 */
#include "platform/fx/runtime/EffectTextures.h"

#include "platform/sys/Utf.h"

#include <algorithm>

namespace platform::fx {
namespace {

std::u16string_view folderOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    // The slash stays in the result so that a name can be appended directly: "fx/a.txt" gives
    // "fx/", and a path without a slash gives an empty folder.
    return slash == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, slash + 1);
}

} // namespace

EffectTextures::EffectTextures(const EffectData& data, std::u16string_view effectPath,
                               std::shared_ptr<TextureLoader> loader)
    : loader_(std::move(loader)) {
    const std::u16string folder(folderOf(effectPath));
    for (const EmitterData& emitter : data.emitters) {
        if (emitter.texture.empty()) {
            emitterSlot_.push_back(-1);
            continue;
        }
        const std::u16string path = folder + toUtf16(emitter.texture);
        const auto found =
            std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.path == path; });
        // When nothing was found this equals slots_.size(), the index the push below fills: names
        // a, b, a give 0, 1, 0.
        emitterSlot_.push_back(found - slots_.begin());
        if (found == slots_.end()) {
            slots_.push_back({path, nullptr});
        }
    }
    load();
}

void EffectTextures::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    for (Slot& slot : slots_) {
        slot.texture = loader_ == nullptr ? nullptr : loader_->load(slot.path.c_str());
    }
}

void EffectTextures::unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    for (Slot& slot : slots_) {
        if (loader_ != nullptr && slot.texture != nullptr) {
            loader_->unload(slot.texture);
        }
        slot.texture = nullptr;
    }
}

TextureRef EffectTextures::texture(std::size_t emitter) const {
    const std::ptrdiff_t slot = emitterSlot_[emitter];
    return slot < 0 ? nullptr : slots_[static_cast<std::size_t>(slot)].texture;
}

} // namespace platform::fx
