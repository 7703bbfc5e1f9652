/*
 * Builds the pieces a particle test needs without files or a screen: a manager whose effect files
 * come from a map, a texture loader that logs its calls, and a device that records. A test makes a
 * manager, loads an effect through it, plays it and then advances the returned handle with the
 * stepping helper. The manager and effect pointers give their objects back through custom
 * deleters, so tests do not destroy them by hand.
 */
#include "FxTestSupport.h"

#include "platform/sys/Utf.h"

#include <cstring>
#include <gtest/gtest.h>

namespace fx_test {

bool MemoryEffectLoader::load(const char16_t* path, void*& data, std::int32_t& size) {
    const auto found = files_.find(path);
    // The outputs are cleared before the lookup is judged, so a missing path leaves null and 0
    // behind.
    data = nullptr;
    size = 0;
    if (found == files_.end()) {
        return false;
    }
    size = static_cast<std::int32_t>(found->second.size());
    // The block has one byte more than the reported size, which also keeps the allocation above
    // zero for an empty file.
    data = new char[found->second.size() + 1];
    std::memcpy(data, found->second.data(), found->second.size());
    if (outstanding != nullptr) {
        ++*outstanding;
    }
    return true;
}

void MemoryEffectLoader::unload(void* data, std::int32_t) {
    // The cast back to char must match the array allocation in load.
    delete[] static_cast<char*>(data);
    if (outstanding != nullptr) {
        --*outstanding;
    }
}

TextureRef ListTextureLoader::load(const char16_t* path) {
    // Logged before the lookup, so a request for an unknown path appears in the log too.
    log_.push_back("load " + platform::toUtf8(path));
    const auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second;
}

void ListTextureLoader::unload(TextureRef texture) {
    // A texture carries no path, so it is searched by value; one listed under two paths is logged
    // under the first in key order.
    for (const auto& [path, known] : textures_) {
        if (known == texture) {
            log_.push_back("unload " + platform::toUtf8(path));
            return;
        }
    }
    log_.push_back("unload unknown");
}

ManagerPtr makeManager(std::map<std::u16string, std::string> files, std::int32_t maxInstances) {
    ManagerPtr manager(new ParticleManager(maxInstances));
    manager->setEffectLoader(std::make_unique<MemoryEffectLoader>(std::move(files)));
    return manager;
}

EffectPtr loadEffect(Manager& manager, const char16_t* path) {
    std::string error;
    EffectPtr effect(Effect::create(&manager, path, &error));
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // reported and a null pointer is still returned.
    EXPECT_NE(effect, nullptr) << error;
    return effect;
}

void step(Manager& manager, Handle handle, int frames) {
    for (int i = 0; i < frames; ++i) {
        manager.beginUpdate();
        manager.updateHandle(handle, 1.0f);
        manager.endUpdate();
    }
}

RecordingTarget makeRecordingTarget() {
    using namespace platform::gfx;
    RecordingTarget target;
    target.direct3D = Ref<RecordingDirect3D>(new RecordingDirect3D());
    Window* window = nullptr;
    EXPECT_EQ(target.direct3D->createWindow(WindowDesc{u"fx", 800, 600, true, {}}, &window), D3D_OK);
    target.window = Ref<Window>(window);
    PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = D3DFMT_D16;
    Device* device = nullptr;
    EXPECT_EQ(target.direct3D->createDevice(0, D3DDEVTYPE_HAL, window, 0, parameters, &device), D3D_OK);
    target.device = Ref<Device>(device);
    return target;
}

} // namespace fx_test
