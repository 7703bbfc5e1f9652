#pragma once
// The particle runtime's loaders over the engine: effect files from the asset archive, textures
// from the texture cache.
#include "engine/core/AllocatorForSTL.h"
#include "engine/game/FileTexture.h"
#include "platform/fx/Loaders.h"
#include "platform/gfx/RefCounted.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace vx::game::detail {

// The whole archive entry in a byte array. A name the archive does not hold is reported by the
// archive.
class FileEffectLoader final : public platform::fx::EffectLoader {
public:
    bool load(const char16_t* path, void*& data, std::int32_t& size) override;
    void unload(void* data, std::int32_t size) override;
};

// Textures by exact file name from the texture cache, one use per load; the runtime draws with
// their device textures, which the loader keeps alive until they are unloaded. Unloads find the
// cache entry through the texture object, which stays the same across device resets.
class FileTextureLoader final : public platform::fx::TextureLoader {
public:
    // Gives back what is still held.
    ~FileTextureLoader() override;

    // Null, with no use kept, for a texture without a device texture (one that did not decode,
    // or one made while the device is lost).
    platform::fx::TextureRef load(const char16_t* path) override;
    void unload(platform::fx::TextureRef texture) override;

    // From a device loss until releaseHeld, the uses given back are held: the effects unload their
    // textures while the device's listeners run, and a texture destroyed then would leave the
    // listener list during that walk; after the reset the effects load the same textures again.
    void holdReleases() { holding_ = true; }
    // Gives back the held uses; textures nobody loaded again are destroyed.
    void releaseHeld();

private:
    struct HandedOut {
        platform::gfx::Ref<platform::gfx::Texture> deviceTexture;
        FileTexture* texture;
        int loads;
    };
    using HandedOutMap =
        std::unordered_map<const platform::gfx::Texture*, HandedOut, std::hash<const platform::gfx::Texture*>,
                           std::equal_to<>,
                           AllocatorForSTL<std::pair<const platform::gfx::Texture* const, HandedOut>>>;

    void giveBack(FileTexture* texture);

    HandedOutMap handedOut_;
    std::vector<FileTexture*, AllocatorForSTL<FileTexture*>> held_;
    bool holding_ = false;
};

} // namespace vx::game::detail
