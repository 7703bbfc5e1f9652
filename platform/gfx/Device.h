#pragma once
// The graphics device the engine draws with: the Direct3D 9 calls the engine makes, with their
// arguments and results, plus a few calls for tests (read-back, injected loss) and for pacing
// (whether the requested swap interval was accepted).
//
// Matrices are Direct3D's row-vector matrices; their 16 floats in memory are the same as the
// glm::mat4 of the same transform, so engine code builds them with GLM and passes them as they are.
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/Resources.h"
#include "platform/gfx/Types.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace platform::gfx {

class Device : public RefCounted {
public:
    // ---- frame and lost-device protocol
    // D3D_OK, D3DERR_DEVICELOST (wait) or D3DERR_DEVICENOTRESET (call reset).
    virtual HResult testCooperativeLevel() = 0;
    // Fails with D3DERR_INVALIDCALL while any default-pool resource is alive, and with
    // D3DERR_DEVICELOST while the cause of a loss persists. Restores every device state to its
    // default and the viewport to the whole new back buffer.
    virtual HResult reset(PresentParameters& parameters) = 0;
    // Shows the back buffer; D3DERR_DEVICELOST when the device is (or just became) lost.
    virtual HResult present() = 0;
    // Clears the current viewport only.
    virtual HResult clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) = 0;
    // Drawing is allowed only between these; nesting or an unmatched end fails.
    virtual HResult beginScene() = 0;
    virtual HResult endScene() = 0;
    virtual HResult getDeviceCaps(Caps& caps) = 0;
    // No scan-line access here: always D3DERR_NOTAVAILABLE.
    virtual HResult getRasterStatus(std::uint32_t swapChain, RasterStatus& status) = 0;

    // ---- states
    virtual HResult setRenderState(RenderState state, std::uint32_t value) = 0;
    virtual HResult getRenderState(RenderState state, std::uint32_t& value) = 0;
    virtual HResult setSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) = 0;
    virtual HResult getSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t& value) = 0;
    virtual HResult setTextureStageState(std::uint32_t stage, TextureStageState state,
                                         std::uint32_t value) = 0;
    virtual HResult getTextureStageState(std::uint32_t stage, TextureStageState state,
                                         std::uint32_t& value) = 0;
    virtual HResult setTransform(TransformState state, const glm::mat4& matrix) = 0;
    virtual HResult getTransform(TransformState state, glm::mat4& matrix) = 0;
    virtual HResult setViewport(const Viewport& viewport) = 0;
    virtual HResult getViewport(Viewport& viewport) = 0;
    virtual HResult setMaterial(const Material& material) = 0;
    virtual HResult setLight(std::uint32_t index, const Light& light) = 0;
    virtual HResult lightEnable(std::uint32_t index, bool enable) = 0;
    // D3DFVF_XYZ or D3DFVF_XYZRHW, optionally with NORMAL, DIFFUSE and TEX1.
    virtual HResult setFVF(std::uint32_t fvf) = 0;
    virtual HResult getFVF(std::uint32_t& fvf) = 0;

    // ---- resources (out parameters receive one reference)
    // One level, A8R8G8B8, default or system-memory pool.
    virtual HResult createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                  std::uint32_t usage, Format format, Pool pool, Texture** texture) = 0;
    virtual HResult createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                       Pool pool, VertexBuffer** buffer) = 0;
    virtual HResult createIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool,
                                      IndexBuffer** buffer) = 0;
    // Copies a system-memory texture into a default-pool texture of the same size.
    virtual HResult updateTexture(Texture* source, Texture* destination) = 0;
    virtual HResult setTexture(std::uint32_t stage, Texture* texture) = 0;
    // The texture bound to a stage, with one reference; null when none.
    virtual HResult getTexture(std::uint32_t stage, Texture** texture) = 0;
    virtual HResult setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                    std::uint32_t stride) = 0;
    virtual HResult setIndices(IndexBuffer* buffer) = 0;

    // ---- drawing (list, strip or fan)
    // Like Direct3D, leaves no stream source set afterwards.
    virtual HResult drawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                                    std::uint32_t stride) = 0;
    virtual HResult drawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertexIndex,
                                         std::uint32_t minIndex, std::uint32_t numVertices,
                                         std::uint32_t startIndex, std::uint32_t primitiveCount) = 0;
    // Not a Direct3D call and not recorded: the following drawPrimitiveUP calls take their vertices
    // from these bytes, which stay unchanged until the next call (an empty one ends the promise). A
    // backend may upload them once and draw each call from its offset.
    virtual void shareUserVertices(const void* vertices, std::uint32_t bytes) = 0;
    // Not a Direct3D call and not recorded: a part of the frame is complete; a backend may hand
    // the draws so far to its rasteriser, which then works while the rest is built.
    virtual void submitDrawn() = 0;

    // ---- beyond Direct3D
    virtual const PresentParameters& presentParameters() const = 0;
    // The swap interval the present parameters asked for was accepted by the system (it may still
    // not block, so pacing treats this as a precondition only).
    virtual bool swapIntervalAccepted() const = 0;
    // The back buffer as ARGB values (bytes B, G, R, A), top row first, backBufferWidth per row.
    // D3DERR_NOTAVAILABLE on a backend without pixels.
    virtual HResult readBackBuffer(std::vector<std::uint32_t>& pixels) = 0;
    // Test hook: the device is lost now; the next present fails and testCooperativeLevel answers
    // D3DERR_DEVICELOST for the next `passes` calls, then D3DERR_DEVICENOTRESET.
    virtual void injectLoss(std::uint32_t passes) = 0;
};

} // namespace platform::gfx
