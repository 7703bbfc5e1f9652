#pragma once
// The particle runtime's renderer on the graphics device: the shape renderers a manager draws
// with, the camera, and the rendering bracket. endRendering leaves every device state it changed
// as it found it, except the view and projection transforms and the sampler filters, which the
// engine sends again itself, and the stream source and indices, which every indexed draw sets.
#include "platform/fx/Loaders.h"
#include "platform/fx/ShapeRenderer.h"
#include "platform/fx/Types.h"
#include "platform/gfx/Device.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::fx {

class Renderer {
public:
    // The selected backend, drawing at most maxSquares quads per rendering pass (more are
    // dropped); null when its device buffers cannot be made.
    static Renderer* create(gfx::Device& device, std::int32_t maxSquares);
    virtual void destroy() = 0;

    virtual std::unique_ptr<ShapeRenderer> createShapeRenderer(ShapeKind kind) = 0;
    std::unique_ptr<ShapeRenderer> createSpriteRenderer() { return createShapeRenderer(ShapeKind::sprite); }
    std::unique_ptr<ShapeRenderer> createRibbonRenderer() { return createShapeRenderer(ShapeKind::ribbon); }
    std::unique_ptr<ShapeRenderer> createTrackRenderer() { return createShapeRenderer(ShapeKind::track); }
    std::unique_ptr<ShapeRenderer> createRingRenderer() { return createShapeRenderer(ShapeKind::ring); }
    std::unique_ptr<ShapeRenderer> createModelRenderer() { return createShapeRenderer(ShapeKind::model); }
    // For model shapes.
    virtual std::unique_ptr<ModelLoader> createModelLoader() = 0;

    virtual void beginRendering() = 0;
    virtual void endRendering() = 0;
    virtual void setCameraMatrix(const Matrix44& view) = 0;
    virtual void setProjectionMatrix(const Matrix44& projection) = 0;

    // Releases the device buffers before a reset, and makes them again after it.
    virtual void onLostDevice() = 0;
    virtual void onResetDevice() = 0;

protected:
    virtual ~Renderer() = default;
};

using RendererFactory = std::function<Renderer*(gfx::Device& device, std::int32_t maxSquares)>;
// Replaces the backend for later Renderer::create calls; an empty factory restores our runtime.
void setRendererFactory(RendererFactory factory);

} // namespace platform::fx
