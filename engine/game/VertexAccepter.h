#pragma once
// The per-frame vertex batches: a batch collects draw records and sends them at flush. The 2D
// batch (VertexAccepter) draws pre-transformed screen vertices, the 3D batch (VertexAccepter3D)
// lit world vertices and the queued effects.
//
// This is the part the frame and the panel tree rely on: the lazy BeginScene of the first flush,
// the 2D/3D state switch and the depth clear after each panel's 3D content. The vertex and record
// storage and the drawing calls extend these classes.
#include "platform/gfx/Types.h"

#include <cstdint>

namespace vx::game {

class GraphicDevice;
class GraphicManager;

namespace detail {

class VertexAccepterBase {
public:
    // Draws and empties the batch; false when there was nothing to draw.
    bool flush();

protected:
    explicit VertexAccepterBase(GraphicDevice& device);
    ~VertexAccepterBase() = default;
    VertexAccepterBase(const VertexAccepterBase&) = delete;
    VertexAccepterBase& operator=(const VertexAccepterBase&) = delete;

    // The 2D or 3D render-state setup before a draw.
    virtual void applyStates() = 0;

    GraphicDevice& device_;
    GraphicManager& manager_;
    std::uint32_t recordCount_ = 0;
    // The full logical back buffer at construction.
    platform::gfx::Viewport viewport_;
};

} // namespace detail

class VertexAccepter : public detail::VertexAccepterBase {
protected:
    explicit VertexAccepter(GraphicDevice& device);
    ~VertexAccepter() = default;

    // Back to the 2D states after 3D drawing.
    void applyStates() override;
};

class VertexAccepter3D : public detail::VertexAccepterBase {
public:
    // After each panel's draw3D: flushes, draws the queued effects, and always clears the depth
    // buffer so that the next panel's 3D content starts on an empty one.
    void flushWithEffects();

protected:
    explicit VertexAccepter3D(GraphicDevice& device);
    ~VertexAccepter3D() = default;

    void applyStates() override;
};

} // namespace vx::game
