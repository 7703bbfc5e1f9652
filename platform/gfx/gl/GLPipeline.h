#pragma once
// The fixed-function subset of Direct3D 9 the engine uses, as one GLSL program: pre-transformed
// vertices on Direct3D's pixel centres, row-vector transforms, per-vertex directional lighting with
// material sources, linear vertex fog, stage-0 select/modulate, alpha test; the rest (blending,
// depth, culling, viewport and scissor, sampler) as GL state, all taken from the device state at
// each draw. One per GL context.
#include "platform/gfx/DeviceState.h"

#include <cstdint>

namespace platform::gfx {

class GLPipeline {
public:
    // depthZeroToOne: glClipControl is in use, so clip depth stays Direct3D's 0..w.
    explicit GLPipeline(bool depthZeroToOne);
    ~GLPipeline();
    GLPipeline(const GLPipeline&) = delete;
    GLPipeline& operator=(const GLPipeline&) = delete;

    bool valid() const { return program_ != 0; }

    // texture: GL name bound to stage 0, or 0.
    void prepare(const DeviceState& state, unsigned texture, std::uint32_t targetWidth,
                 std::uint32_t targetHeight);
    // Draws with the vertex format of the last prepare.
    void drawArrays(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                    std::uint32_t stride);
    void drawElements(PrimitiveType type, std::int32_t baseVertex, std::uint32_t startIndex,
                      std::uint32_t indexCount, unsigned vertexBuffer, std::uint32_t offset,
                      std::uint32_t stride, unsigned indexBuffer, std::uint32_t indexSize);

private:
    struct Locations;

    void applyFixedState(const DeviceState& state, std::uint32_t targetWidth, std::uint32_t targetHeight);
    void applySampler(const DeviceState& state, unsigned texture);
    void applyTransformUniforms(const DeviceState& state);
    void applyLightingUniforms(const DeviceState& state);
    void applyPixelUniforms(const DeviceState& state, bool textured);
    void bindAttributes(std::uint32_t stride, std::uintptr_t base);

    bool depthZeroToOne_;
    VertexLayout layout_;
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned streamBuffer_ = 0;
    unsigned sampler_ = 0;
    Locations* locations_ = nullptr;
};

} // namespace platform::gfx
