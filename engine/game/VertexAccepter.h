#pragma once
// The per-frame vertex batches. A batch collects vertices into one array and groups them into
// draw records that share a texture, a blend mode and a primitive type; single triangles and
// two-triangle strips (the quads of every image) are merged into triangle lists, so that a run of
// images from one texture with one blend mode becomes one draw call. States go to the device only
// when they change.
//
// The 2D batch (VertexAccepter) draws pre-transformed screen vertices; the 3D batch
// (VertexAccepter3D) lit world vertices, with the frame's camera, projection, fog and lighting,
// the lights it enabled and the particle effects queued for the end of each panel.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/Light.h"
#include "engine/game/Texture.h"
#include "engine/game/Vertex2D.h"
#include "engine/game/Vertex3D.h"
#include "platform/gfx/Types.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>
#include <vector>

namespace vx::game {

class EffectManager;
class GraphicDevice;
class GraphicManager;
class Model;

namespace detail {

struct BatchRecord {
    std::uint32_t primitiveCount = 0;
    // 4 triangle list, 5 strip, 6 fan.
    std::uint32_t type = 0;
    // Empty for untextured drawing.
    SharedPtr<Texture> texture;
    std::uint32_t blendMode = 0;
};

template <class V, std::size_t Capacity>
class VertexAccepterBase {
public:
    static constexpr std::size_t vertexCapacity = Capacity;
    // Every record holds at least one triangle of three vertices.
    static constexpr std::size_t recordCapacity = Capacity / 3;

    // Adds vertices of one primitive type (4 list, 5 strip, 6 fan) drawn with the texture (or
    // untextured when it is empty) under the current blend mode and tint. A call that makes no
    // triangle is ignored; one of more than the batch's capacity is refused. A list uses only
    // whole triangles of its vertices.
    void addVertices(const SharedPtr<Texture>& texture, std::uint32_t type, const V* vertices,
                     std::uint32_t count);
    // Draws and empties the batch; false when there was nothing to draw.
    bool flush();

    // The whole back buffer; flushes first when the viewport changes.
    void resetViewport();
    void setViewport(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
    const platform::gfx::Viewport& viewport() const { return viewport_; }

    // What is waiting for the next flush.
    std::span<const BatchRecord> records() const { return {records_.data(), recordCount_}; }
    std::span<const V> vertices() const { return {vertices_.data(), vertexCount_}; }

    // Stored into each new record (0 alpha, 1 additive, 2 premultiplied, 3 multiply).
    std::uint32_t blendMode = 0;
    // Multiplies the colour of every vertex added (Color::modulate); white leaves them as they are.
    Color tint = 0xFFFFFFFF;

protected:
    explicit VertexAccepterBase(GraphicDevice& device);
    ~VertexAccepterBase() = default;
    VertexAccepterBase(const VertexAccepterBase&) = delete;
    VertexAccepterBase& operator=(const VertexAccepterBase&) = delete;

    // The 2D or 3D render-state setup before a draw.
    virtual void applyStates() = 0;
    // BeginScene when needed, the states and the viewport: what any drawing of this batch needs.
    void prepareDevice();

    GraphicDevice& device_;
    GraphicManager& manager_;

private:
    // Whether the call can join the last record; if so, its vertices are appended.
    bool merge(const SharedPtr<Texture>& texture, std::uint32_t type, std::uint32_t primitives,
               const V* vertices, std::uint32_t count);
    void appendTinted(const V* vertices, std::uint32_t count);
    void appendTinted(std::initializer_list<V> vertices);
    // Appends s2 s1 of the quad s0 s1 s2 s3 that ends the batch (already tinted).
    void appendQuadTail();

    std::array<V, Capacity> vertices_;
    std::uint32_t vertexCount_ = 0;
    std::array<BatchRecord, recordCapacity> records_;
    std::uint32_t recordCount_ = 0;
    platform::gfx::Viewport viewport_;
};

inline constexpr std::size_t batchCapacity = 4096;

} // namespace detail

class VertexAccepter : public detail::VertexAccepterBase<Vertex2D, detail::batchCapacity> {
protected:
    // Selects the 2D vertex format and states.
    explicit VertexAccepter(GraphicDevice& device);
    ~VertexAccepter() = default;

    // Back to the 2D states after 3D drawing.
    void applyStates() override;
};

class VertexAccepter3D : public detail::VertexAccepterBase<Vertex3D, detail::batchCapacity> {
public:
    // After each panel's draw3D: flushes, draws the queued effects over the panel's triangles and
    // always clears the depth buffer, so that the next panel's 3D content starts on an empty one;
    // then hands the panel's drawing to the device's rasteriser.
    void flushWithEffects();

    // Flushes, then draws the model at once with the 3D states and the viewport.
    void drawModel(const SharedPtr<Model>& model);
    // Enables the light until the end of the frame (flushing first); a light already added to this
    // frame is left as it is.
    void addLight(const SharedPtr<Light>& light);
    // Queues the playback for the next flushWithEffects (or the end of the frame).
    void drawEffect(const SharedPtr<EffectPlayback>& playback);

    // The camera takes effect at the next flush; nothing is flushed here.
    void setCamera(const glm::vec3& eye, const glm::vec3& target);
    // Vertical field of view (radians), aspect factor (x scale = y scale x aspect; 0 means the
    // viewport's height / width), near and far planes. Flushes first when a value changes.
    void setProjection(float fieldOfView, float aspect, float nearPlane, float farPlane);

    // Each flushes first when the value changes; the device is told at the next flush.
    void setFogEnabled(bool enabled);
    void setFogColor(std::uint32_t color);
    void setFogRange(float start, float end);
    void setLighting(bool enabled);
    void setZEnabled(bool enabled);
    void setAmbient(std::uint32_t color);
    void setCullMode(std::uint32_t cullMode);
    void setAddressMode(std::uint32_t addressMode);

    // The matrices as the next flush sends them (left-handed look-at and perspective).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

protected:
    explicit VertexAccepter3D(GraphicDevice& device);
    ~VertexAccepter3D() = default;

    void applyStates() override;

    // Draws the queued effects, preparing the device first unless the batch has just drawn (drawn);
    // true when the batch or the effects drew anything.
    bool drawQueuedEffects(bool drawn);
    // Switches off every light this frame enabled.
    void disableLights();

private:
    template <class T>
    void change(T& field, const T& value);
    void sendTransforms();
    void sendTransform(platform::gfx::TransformState state, const glm::mat4& matrix,
                       void (EffectManager::*tellEffects)(const glm::mat4&));

    glm::mat4 world_{1.0f};
    bool worldDirty_ = true;
    glm::vec3 eye_{0.0f, 0.0f, 0.0f};
    glm::vec3 target_{0.0f, 0.0f, 10.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    bool viewDirty_ = true;
    float fieldOfView_ = std::numbers::pi_v<float> / 4;
    float nearPlane_ = 1.0f;
    float farPlane_ = 1000.0f;
    float aspect_ = 0.0f;
    bool projectionDirty_ = true;
    std::uint32_t addressMode_ = platform::gfx::D3DTADDRESS_BORDER;
    bool fogEnabled_ = false;
    bool lighting_ = false;
    bool zEnabled_ = true;
    std::uint32_t fogColor_ = 0xFFFFFFFF;
    float fogStart_ = 0.0f;
    float fogEnd_ = 0.0f;
    std::uint32_t ambient_ = 0;
    std::uint32_t cullMode_ = platform::gfx::D3DCULL_NONE;
    std::vector<SharedPtr<Light>, AllocatorForSTL<SharedPtr<Light>>> lights_;
    EffectQueue effects_;
    // A view or projection went to the device before the effect manager was made: the effect
    // renderer is told them before it next draws.
    bool effectsMissTransforms_ = false;
};

} // namespace vx::game
