#pragma once
// Where the runtime gets its files and textures: the engine plugs in loaders over its archive and
// its texture cache. A manager owns the loaders it is given.
#include "platform/fx/Types.h"

#include <cstdint>

namespace platform::fx {

// The bytes of an effect file.
class EffectLoader {
public:
    virtual ~EffectLoader() = default;
    // False, with data null and size 0, when there is no such file.
    virtual bool load(const char16_t* path, void*& data, std::int32_t& size) = 0;
    // Gives back what load handed out.
    virtual void unload(void* data, std::int32_t size) = 0;
};

// Textures by file name; each load is balanced by one unload of what it returned.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // Null when the texture cannot be had; the effect then draws untextured.
    virtual TextureRef load(const char16_t* path) = 0;
    // Ignores null.
    virtual void unload(TextureRef texture) = 0;
};

// The bytes of a model file, for model shapes.
class ModelLoader {
public:
    virtual ~ModelLoader() = default;
    virtual bool load(const char16_t* path, void*& data, std::int32_t& size) = 0;
    virtual void unload(void* data, std::int32_t size) = 0;
};

} // namespace platform::fx
