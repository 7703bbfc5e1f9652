/*
 * Keeps the playing instances in one ordered map that owns them, with the handle as the key, so
 * callers hold plain handles and not pointers. Stopping an effect erases its entry and destroys
 * the instance there and then, after which exists() turns false because instance() finds nothing.
 * Loaders and shape renderers are handed over for good, and the effects share the texture loader.
 */
#pragma once
// Our runtime's manager: instances by handle in play order, each stepped only by its own
// updateHandle, and drawn through the shape renderers the renderer made.
#include "platform/fx/Manager.h"
#include "platform/fx/runtime/ParticleEffect.h"
#include "platform/fx/runtime/ParticleInstance.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace platform::fx {

class ParticleManager final : public Manager {
public:
    explicit ParticleManager(std::int32_t maxInstances);

    void destroy() override;
    void setEffectLoader(std::unique_ptr<EffectLoader> loader) override { effectLoader_ = std::move(loader); }
    // Moving the unique_ptr into a shared_ptr makes the ownership shared: an effect that holds the
    // old loader keeps it alive after another one is set.
    void setTextureLoader(std::unique_ptr<TextureLoader> loader) override {
        textureLoader_ = std::move(loader);
    }
    void setModelLoader(std::unique_ptr<ModelLoader> loader) override { modelLoader_ = std::move(loader); }
    void setShapeRenderer(ShapeKind kind, std::unique_ptr<ShapeRenderer> renderer) override;
    void setCoordinateSystem(CoordinateSystem system) override { system_ = system; }
    Effect* createEffect(const char16_t* path, std::string* error) override;

    Handle play(Effect* effect, float x, float y, float z) override;
    // Erasing by key does nothing for an unknown handle, so stopping twice is harmless.
    void stopEffect(Handle handle) override { instances_.erase(handle); }
    bool exists(Handle handle) const override { return instance(handle) != nullptr; }
    void setLocation(Handle handle, float x, float y, float z) override;
    void addLocation(Handle handle, Vec3 offset) override;
    void setRotation(Handle handle, Vec3 axis, float angle) override;
    void setRotation(Handle handle, float x, float y, float z) override;
    void setScale(Handle handle, float x, float y, float z) override;
    void setShown(Handle handle, bool shown) override;
    void setPaused(Handle handle, bool paused) override;
    void setSpeed(Handle handle, float speed) override;
    void setAutoDrawing(Handle handle, bool autoDrawing) override;

    // Instances are stepped one by one, so the bracket has nothing to gather or finish.
    void beginUpdate() override {}
    void endUpdate() override {}
    void updateHandle(Handle handle, float frames) override;
    void drawHandle(Handle handle) override;
    void draw() override;

    // The playing instance, or null.
    const ParticleInstance* instance(Handle handle) const;

private:
    // Private, so outside code cannot put a manager on the stack and ends it through destroy().
    ~ParticleManager() override = default;

    ParticleInstance* live(Handle handle);
    void drawInstance(const ParticleInstance& instance);

    std::size_t maxInstances_;
    std::unique_ptr<EffectLoader> effectLoader_;
    std::shared_ptr<TextureLoader> textureLoader_; // shared with the effects
    std::unique_ptr<ModelLoader> modelLoader_;
    // One place for each of the five shape kinds, null until filled.
    std::array<std::unique_ptr<ShapeRenderer>, 5> shapes_;
    CoordinateSystem system_ = CoordinateSystem::rightHanded;
    Handle nextHandle_ = 0;
    // Iterates by ascending handle, which is play order as long as handles are given out rising.
    std::map<Handle, std::unique_ptr<ParticleInstance>> instances_;
};

} // namespace platform::fx
