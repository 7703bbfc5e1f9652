#pragma once
// The particle runtime's manager: effects, playing instances and their per-handle control, as the
// engine's effect glue calls them. Instances advance only through updateHandle; every call on an
// ended, stopped or invalid handle is ignored (exists answers false).
#include "platform/fx/Effect.h"
#include "platform/fx/Loaders.h"
#include "platform/fx/ShapeRenderer.h"
#include "platform/fx/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::fx {

class Manager {
public:
    // The selected backend (our runtime unless a test installed another factory), with room for
    // maxInstances playing instances.
    static Manager* create(std::int32_t maxInstances);
    // Stops every instance and deletes the manager with its loaders and shape renderers.
    virtual void destroy() = 0;

    virtual void setEffectLoader(std::unique_ptr<EffectLoader> loader) = 0;
    virtual void setTextureLoader(std::unique_ptr<TextureLoader> loader) = 0;
    virtual void setModelLoader(std::unique_ptr<ModelLoader> loader) = 0;
    // The renderer's kind must match the slot.
    virtual void setShapeRenderer(ShapeKind kind, std::unique_ptr<ShapeRenderer> renderer) = 0;
    void setSpriteRenderer(std::unique_ptr<ShapeRenderer> r) {
        setShapeRenderer(ShapeKind::sprite, std::move(r));
    }
    void setRibbonRenderer(std::unique_ptr<ShapeRenderer> r) {
        setShapeRenderer(ShapeKind::ribbon, std::move(r));
    }
    void setTrackRenderer(std::unique_ptr<ShapeRenderer> r) {
        setShapeRenderer(ShapeKind::track, std::move(r));
    }
    void setRingRenderer(std::unique_ptr<ShapeRenderer> r) {
        setShapeRenderer(ShapeKind::ring, std::move(r));
    }
    void setModelRenderer(std::unique_ptr<ShapeRenderer> r) {
        setShapeRenderer(ShapeKind::model, std::move(r));
    }
    // Applies to the particles of instances played from then on.
    virtual void setCoordinateSystem(CoordinateSystem system) = 0;

    // Behind Effect::create.
    virtual Effect* createEffect(const char16_t* path, std::string* error) = 0;

    // A new instance at its frame 0 at (x, y, z); kInvalidHandle for a null effect or when the
    // manager is full.
    virtual Handle play(Effect* effect, float x, float y, float z) = 0;
    // Removes the instance at once.
    virtual void stopEffect(Handle handle) = 0;
    // False once the instance has ended or was stopped.
    virtual bool exists(Handle handle) const = 0;

    virtual void setLocation(Handle handle, float x, float y, float z) = 0;
    virtual void addLocation(Handle handle, Vec3 offset) = 0;
    // Angle in radians around the axis (normalised here; a zero axis gives no rotation).
    virtual void setRotation(Handle handle, Vec3 axis, float angle) = 0;
    // Angles in radians around x, then y, then z.
    virtual void setRotation(Handle handle, float x, float y, float z) = 0;
    // A negative x mirrors the instance.
    virtual void setScale(Handle handle, float x, float y, float z) = 0;
    // A hidden instance still advances.
    virtual void setShown(Handle handle, bool shown) = 0;
    // A paused instance does not advance.
    virtual void setPaused(Handle handle, bool paused) = 0;
    // Frames advanced per frame of update; 1 at play, negative counts as 0.
    virtual void setSpeed(Handle handle, float speed) = 0;
    // Whether draw includes the instance; true at play.
    virtual void setAutoDrawing(Handle handle, bool autoDrawing) = 0;

    // The frame's update bracket.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    // Advances one instance by frames x its speed, unless it is paused.
    virtual void updateHandle(Handle handle, float frames) = 0;
    // Between the renderer's beginRendering and endRendering: one shown instance, or every shown
    // instance with automatic drawing on, in the order they were played.
    virtual void drawHandle(Handle handle) = 0;
    virtual void draw() = 0;

protected:
    virtual ~Manager() = default;
};

using ManagerFactory = std::function<Manager*(std::int32_t maxInstances)>;
// Replaces the backend for later Manager::create calls; an empty factory restores our runtime.
void setManagerFactory(ManagerFactory factory);

} // namespace platform::fx
