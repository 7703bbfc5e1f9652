#pragma once
// Loaders over memory, managers and renderers that destroy themselves, and a recording device,
// for the particle runtime's tests.
#include "platform/fx/Manager.h"
#include "platform/fx/Renderer.h"
#include "platform/fx/runtime/ParticleManager.h"
#include "platform/gfx/test/RecordingDirect3D.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fx_test {

using namespace platform::fx;

// Effect files by path; counts what is handed out and given back.
class MemoryEffectLoader final : public EffectLoader {
public:
    explicit MemoryEffectLoader(std::map<std::u16string, std::string> files) : files_(std::move(files)) {}
    bool load(const char16_t* path, void*& data, std::int32_t& size) override;
    void unload(void* data, std::int32_t size) override;

    int* outstanding = nullptr; // loads not yet unloaded, when given

private:
    std::map<std::u16string, std::string> files_;
};

// Hands out the textures it was given by path, and logs every load and unload.
class ListTextureLoader final : public TextureLoader {
public:
    ListTextureLoader(std::map<std::u16string, TextureRef> textures, std::vector<std::string>& log)
        : textures_(std::move(textures)), log_(log) {}
    TextureRef load(const char16_t* path) override;
    void unload(TextureRef texture) override;

private:
    std::map<std::u16string, TextureRef> textures_;
    std::vector<std::string>& log_;
};

struct ManagerDeleter {
    void operator()(Manager* manager) const { manager->destroy(); }
};
struct RendererDeleter {
    void operator()(Renderer* renderer) const { renderer->destroy(); }
};
struct EffectReleaser {
    void operator()(Effect* effect) const { effect->release(); }
};
using ManagerPtr = std::unique_ptr<ParticleManager, ManagerDeleter>;
using RendererPtr = std::unique_ptr<Renderer, RendererDeleter>;
using EffectPtr = std::unique_ptr<Effect, EffectReleaser>;

// Our runtime's manager reading these files ("a.efk" and so on).
ManagerPtr makeManager(std::map<std::u16string, std::string> files, std::int32_t maxInstances = 100);
EffectPtr loadEffect(Manager& manager, const char16_t* path);

// One frame of update, bracketed as the engine does it.
void step(Manager& manager, Handle handle, int frames = 1);

// A recording device with a depth buffer, 800 x 600.
struct RecordingTarget {
    platform::gfx::Ref<platform::gfx::RecordingDirect3D> direct3D;
    platform::gfx::Ref<platform::gfx::Window> window;
    platform::gfx::Ref<platform::gfx::Device> device;
    platform::gfx::RecordingDevice& recording() const { return *direct3D->device(); }
};
RecordingTarget makeRecordingTarget();

} // namespace fx_test
