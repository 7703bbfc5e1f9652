#pragma once
// Our renderer: gathers the quads the shape renderers make during a rendering pass and draws them
// at its end through the graphics device, in the order they came, one draw per run of quads with
// the same texture and blend mode. Depth test on, depth writes off, no lighting, fog, culling or
// alpha test, linear filtering; every other state it changes is put back afterwards. The quads go
// through one dynamic vertex buffer and one index buffer in the default pool, released when the
// device is lost and made again after the reset.
#include "platform/fx/Renderer.h"
#include "platform/fx/runtime/DeviceStateBackup.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform::fx {

struct QuadVertex {
    float x, y, z;
    std::uint32_t color; // ARGB
    float u, v;
};
static_assert(sizeof(QuadVertex) == 24);
constexpr std::uint32_t kQuadVertexFvf = gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE | gfx::D3DFVF_TEX1;

// Corners 0 and 1 along one edge, 2 and 3 along the opposite one: triangles (0, 1, 2), (2, 1, 3).
using Quad = std::array<QuadVertex, 4>;

// The camera's axes in world space.
struct CameraAxes {
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

class ParticleRenderer final : public Renderer {
public:
    // Null when the device cannot make the buffers.
    static ParticleRenderer* make(gfx::Device& device, std::int32_t maxSquares);

    void destroy() override { delete this; }
    std::unique_ptr<ShapeRenderer> createShapeRenderer(ShapeKind kind) override;
    std::unique_ptr<ModelLoader> createModelLoader() override;
    void beginRendering() override;
    void endRendering() override;
    void setCameraMatrix(const Matrix44& view) override;
    void setProjectionMatrix(const Matrix44& projection) override;
    void onLostDevice() override;
    void onResetDevice() override;

    // For the shape renderers, inside the rendering pass; quads beyond the pass's room are dropped.
    void addQuad(const Quad& quad, TextureRef texture, std::int32_t blend);
    const CameraAxes& camera() const { return camera_; }

private:
    struct Batch {
        TextureRef texture;
        std::int32_t blend;
        std::size_t firstQuad;
        std::size_t quadCount;
    };

    ParticleRenderer(gfx::Device& device, std::size_t maxSquares);
    ~ParticleRenderer() override = default;

    bool createBuffers();
    void drawQuads();
    bool upload();
    void applyPassStates();
    void applyBatchStates(const Batch& batch);
    void drawBatch(const Batch& batch);

    gfx::Ref<gfx::Device> device_;
    std::size_t maxSquares_;
    gfx::Ref<gfx::VertexBuffer> vertexBuffer_;
    gfx::Ref<gfx::IndexBuffer> indexBuffer_;
    std::vector<QuadVertex> vertices_;
    std::vector<Batch> batches_;
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    CameraAxes camera_;
    DeviceStateBackup backup_;
    bool rendering_ = false;
};

} // namespace platform::fx
