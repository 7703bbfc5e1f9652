#pragma once
// File textures shared by exact file name, with use counts. The second table finds an entry from
// its texture object, which stays the same across device resets (the device texture does not);
// only textures that hold a picture are entered there.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/Singleton.h"
#include "engine/core/WString.h"
#include "engine/game/FileTexture.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace vx::game {

class TextureCache : public Singleton<TextureCache> {
public:
    // The texture of that name with one more use; loaded from the archive on first request.
    FileTexture* getOrLoad(const WString& name);
    // getOrLoad under a counted pointer of its own that gives the use back (release by name)
    // when its last owner lets go.
    SharedPtr<FileTexture> acquire(const WString& name);
    // One use less; the last one deletes the texture. Unknown names change nothing.
    void release(std::u16string_view name);
    // The same for the entry of a texture object (the effect runtime's textures).
    void releaseByTexture(const Texture* texture);

    // Uses held on a name; 0 when it is not cached.
    int useCount(std::u16string_view name) const;

private:
    friend Singleton<TextureCache>;
    TextureCache();
    ~TextureCache() = default;

    struct Entry {
        FileTexture* texture; // owned
        int useCount;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view name) const {
            return std::hash<std::u16string_view>{}(name);
        }
    };
    using NameMap = std::unordered_map<WString, Entry, NameHash, std::equal_to<>,
                                       AllocatorForSTL<std::pair<const WString, Entry>>>;
    using TextureMap =
        std::unordered_map<const Texture*, FileTexture*, std::hash<const Texture*>, std::equal_to<>,
                           AllocatorForSTL<std::pair<const Texture* const, FileTexture*>>>;

    NameMap byName_;
    TextureMap byTexture_;
};

} // namespace vx::game
