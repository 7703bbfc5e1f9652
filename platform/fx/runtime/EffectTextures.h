#pragma once
// The textures an effect's emitters name, resolved against the folder of the effect file and
// held through a texture loader while loaded. Each distinct name is loaded once. The loader is
// shared with the manager, so an effect released after its manager still gives its textures back.
#include "platform/fx/Loaders.h"
#include "platform/fx/runtime/EffectData.h"

#include <boost/noncopyable.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fx {

class EffectTextures : private boost::noncopyable {
public:
    // Loads them at once.
    EffectTextures(const EffectData& data, std::u16string_view effectPath,
                   std::shared_ptr<TextureLoader> loader);
    ~EffectTextures() { unload(); }

    void load();
    void unload();
    // Null for an untextured emitter, or while unloaded.
    TextureRef texture(std::size_t emitter) const;

private:
    struct Slot {
        std::u16string path;
        TextureRef texture = nullptr;
    };

    std::shared_ptr<TextureLoader> loader_;
    std::vector<Slot> slots_;
    std::vector<std::ptrdiff_t> emitterSlot_; // -1 for none
    bool loaded_ = false;
};

} // namespace platform::fx
