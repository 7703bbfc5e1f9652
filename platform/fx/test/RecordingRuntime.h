#pragma once
// A runtime for tests of the engine's effect glue: every manager, renderer and effect call goes
// into one log as a line of text, e.g. "Manager.play(data/effect/hit.efk, 1, 2, 3) = 0". Effect
// files and the textures they name are read through the installed loaders as our runtime reads
// them, so loader traffic is real; instances never move, and live until stopped or ended by the
// test.
#include "platform/fx/Manager.h"
#include "platform/fx/Renderer.h"
#include "platform/fx/runtime/EffectData.h"
#include "platform/fx/runtime/EffectTextures.h"

#include <set>
#include <string>
#include <vector>

namespace platform::fx {

struct FxCallLog {
    std::vector<std::string> lines;
};

class RecordingManager final : public Manager {
public:
    RecordingManager(FxCallLog& log, std::int32_t maxInstances);

    void destroy() override;
    void setEffectLoader(std::unique_ptr<EffectLoader> loader) override;
    void setTextureLoader(std::unique_ptr<TextureLoader> loader) override;
    void setModelLoader(std::unique_ptr<ModelLoader> loader) override;
    void setShapeRenderer(ShapeKind kind, std::unique_ptr<ShapeRenderer> renderer) override;
    void setCoordinateSystem(CoordinateSystem system) override;
    Effect* createEffect(const char16_t* path, std::string* error) override;

    Handle play(Effect* effect, float x, float y, float z) override;
    void stopEffect(Handle handle) override;
    bool exists(Handle handle) const override;
    void setLocation(Handle handle, float x, float y, float z) override;
    void addLocation(Handle handle, Vec3 offset) override;
    void setRotation(Handle handle, Vec3 axis, float angle) override;
    void setRotation(Handle handle, float x, float y, float z) override;
    void setScale(Handle handle, float x, float y, float z) override;
    void setShown(Handle handle, bool shown) override;
    void setPaused(Handle handle, bool paused) override;
    void setSpeed(Handle handle, float speed) override;
    void setAutoDrawing(Handle handle, bool autoDrawing) override;
    void beginUpdate() override;
    void endUpdate() override;
    void updateHandle(Handle handle, float frames) override;
    void drawHandle(Handle handle) override;
    void draw() override;

    // Test hook: the instance ends as if it had run out.
    void end(Handle handle) { live_.erase(handle); }
    std::size_t liveCount() const { return live_.size(); }

private:
    ~RecordingManager() override = default;
    void note(const std::string& call) const;

    FxCallLog& log_;
    std::unique_ptr<EffectLoader> effectLoader_;
    std::shared_ptr<TextureLoader> textureLoader_;
    std::unique_ptr<ModelLoader> modelLoader_;
    std::vector<std::unique_ptr<ShapeRenderer>> shapes_;
    Handle nextHandle_ = 0;
    std::set<Handle> live_;
};

class RecordingRenderer final : public Renderer {
public:
    RecordingRenderer(FxCallLog& log, std::int32_t maxSquares);

    void destroy() override;
    std::unique_ptr<ShapeRenderer> createShapeRenderer(ShapeKind kind) override;
    std::unique_ptr<ModelLoader> createModelLoader() override;
    void beginRendering() override;
    void endRendering() override;
    void setCameraMatrix(const Matrix44& view) override;
    void setProjectionMatrix(const Matrix44& projection) override;
    void onLostDevice() override;
    void onResetDevice() override;

    const Matrix44& camera() const { return camera_; }
    const Matrix44& projection() const { return projection_; }

private:
    ~RecordingRenderer() override = default;

    FxCallLog& log_;
    Matrix44 camera_;
    Matrix44 projection_;
};

class RecordingEffect final : public Effect {
public:
    RecordingEffect(FxCallLog& log, std::u16string_view path, EffectData data,
                    std::shared_ptr<TextureLoader> loader);

    void unloadResources() override;
    void reloadResources() override;
    const std::string& name() const { return name_; }

private:
    ~RecordingEffect() override;

    FxCallLog& log_;
    std::string name_;
    EffectData data_;
    EffectTextures textures_;
};

// Makes Manager::create and Renderer::create give recording objects logging into log, until
// an empty factory is installed again.
void installRecordingRuntime(FxCallLog& log);

} // namespace platform::fx
