/*
 * Collects quads in memory during a pass and turns them into indexed draws when it ends.
 * beginRendering empties the lists, addQuad appends vertices and extends or opens a batch, and
 * endRendering uploads everything in one lock, saves the device state, draws batch by batch and
 * restores the state. The view matrix must be set before shapes add quads, since they build them
 * from the camera axes; the projection is read only at the end. While the buffers are gone after a
 * device loss, a pass still gathers quads but draws none.
 */
#include "platform/fx/runtime/ParticleRenderer.h"

#include "platform/fx/runtime/NoModelLoader.h"
#include "platform/fx/runtime/ParticleShapes.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <glm/geometric.hpp>

namespace platform::fx {
namespace {

using namespace gfx;

// 16-bit indices reach 65536 vertices: the quads are drawn in chunks of this many.
constexpr std::size_t kQuadsPerChunk = 16384;
// Keeps the buffer sizes far inside 32 bits.
constexpr std::size_t kMostSquares = std::size_t{1} << 20;

// The engine's blend modes: 0 alpha, 1 additive, 2 premultiplied alpha, 3 multiply.
constexpr std::uint32_t kBlendFactors[4][2] = {{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                               {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                               {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                                               {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR}};

// Same memory order: D3D's row r, column c is GLM's column r, row c.
glm::mat4 toGlm(const Matrix44& matrix) {
    glm::mat4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Equal subscripts reach the same place in memory: [3][0] is the x translation in both
            // layouts.
            result[r][c] = matrix.m[r][c];
        }
    }
    return result;
}

// A zero axis would divide by zero and spread NaN into each quad built from it, so it gives the
// fallback instead.
glm::vec3 unitOr(glm::vec3 axis, glm::vec3 fallback) {
    const float length = glm::length(axis);
    return length > 0.0f ? axis / length : fallback;
}

} // namespace

// Creating the buffers can fail, which a constructor could not report by returning null, so it is
// a second step here. The caller ends the result with destroy().
ParticleRenderer* ParticleRenderer::make(Device& device, std::int32_t maxSquares) {
    assert(maxSquares > 0);
    auto* renderer =
        new ParticleRenderer(device, std::min(static_cast<std::size_t>(maxSquares), kMostSquares));
    if (!renderer->createBuffers()) {
        delete renderer;
        return nullptr;
    }
    return renderer;
}

ParticleRenderer::ParticleRenderer(Device& device, std::size_t maxSquares)
    : device_(Ref<Device>::share(&device)), maxSquares_(maxSquares) {
    // Room for a full pass. addQuad stops at maxSquares_ and clear() keeps the capacity, so
    // gathering does not reallocate.
    vertices_.reserve(maxSquares_ * 4);
}

std::unique_ptr<ShapeRenderer> ParticleRenderer::createShapeRenderer(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::sprite:
        return std::make_unique<SpriteShape>(*this);
    case ShapeKind::ribbon:
        return std::make_unique<RibbonShape>(*this);
    case ShapeKind::ring:
        return std::make_unique<RingShape>(*this);
    case ShapeKind::track:
    case ShapeKind::model:
        break;
    }
    // Tracks and models get a renderer that draws nothing, so callers receive an object for these
    // kinds too and not null.
    return std::make_unique<AcceptedShape>(*this, kind);
}

std::unique_ptr<ModelLoader> ParticleRenderer::createModelLoader() {
    return std::make_unique<NoModelLoader>();
}

// At the cap of 1048576 quads the vertices take 1048576 * 4 * 24 = 100663296 bytes. The indices
// never cover more than one chunk, 16384 * 6 * 2 = 196608 bytes, because drawBatch reuses them
// with a moving base vertex.
bool ParticleRenderer::createBuffers() {
    const auto vertexBytes = static_cast<std::uint32_t>(maxSquares_ * 4 * sizeof(QuadVertex));
    const std::size_t indexedQuads = std::min(maxSquares_, kQuadsPerChunk);
    const auto indexBytes = static_cast<std::uint32_t>(indexedQuads * 6 * sizeof(std::uint16_t));
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    if (failed(device_->createVertexBuffer(vertexBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kQuadVertexFvf,
                                           D3DPOOL_DEFAULT, &vertices))) {
        return false;
    }
    Ref<VertexBuffer> vertexBuffer(vertices);
    if (failed(device_->createIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                          &indices))) {
        return false;
    }
    Ref<IndexBuffer> indexBuffer(indices);
    void* data = nullptr;
    if (failed(indexBuffer->lock(0, 0, &data, 0))) {
        return false;
    }
    auto* index = static_cast<std::uint16_t*>(data);
    for (std::size_t quad = 0; quad < indexedQuads; ++quad) {
        // Quad 1 gets the indices 4, 5, 6, 6, 5, 7. The last quad of a full chunk starts at 65532
        // and ends at 65535, the highest 16-bit index.
        const auto first = static_cast<std::uint16_t>(quad * 4);
        for (const std::uint16_t corner : {0, 1, 2, 2, 1, 3}) {
            *index++ = static_cast<std::uint16_t>(first + corner);
        }
    }
    indexBuffer->unlock();
    // The members are set only once both buffers are ready, so there are two or none; endRendering
    // and onResetDevice rely on this when they test the vertex buffer alone.
    vertexBuffer_ = vertexBuffer;
    indexBuffer_ = indexBuffer;
    return true;
}

// Direct3D 9 refuses to reset a device while resources in the default pool are still held, so this
// must run before the reset.
void ParticleRenderer::onLostDevice() {
    vertexBuffer_.reset();
    indexBuffer_.reset();
}

void ParticleRenderer::onResetDevice() {
    // Buffers that are still there are kept. If making them fails, both stay null, passes draw
    // nothing and the next reset tries again.
    if (!vertexBuffer_) {
        createBuffers();
    }
}

void ParticleRenderer::setCameraMatrix(const Matrix44& view) {
    view_ = toGlm(view);
    // The rows of the view's rotation are the camera's axes in the world.
    camera_.right = unitOr(glm::vec3(view_[0][0], view_[1][0], view_[2][0]), glm::vec3(1.0f, 0.0f, 0.0f));
    camera_.up = unitOr(glm::vec3(view_[0][1], view_[1][1], view_[2][1]), glm::vec3(0.0f, 1.0f, 0.0f));
    camera_.forward = unitOr(glm::vec3(view_[0][2], view_[1][2], view_[2][2]), glm::vec3(0.0f, 0.0f, 1.0f));
}

void ParticleRenderer::setProjectionMatrix(const Matrix44& projection) {
    projection_ = toGlm(projection);
}

void ParticleRenderer::beginRendering() {
    assert(!rendering_);
    rendering_ = true;
    vertices_.clear();
    batches_.clear();
}

void ParticleRenderer::addQuad(const Quad& quad, TextureRef texture, std::int32_t blend) {
    assert(rendering_);
    const std::size_t quads = vertices_.size() / 4;
    // The count is taken before the insert, so the quad that would exceed the room is dropped
    // whole and vertices_ stays a multiple of four.
    if (!rendering_ || quads >= maxSquares_) {
        return;
    }
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    // Only the latest batch may grow, because blending depends on the order. Textures A, A, B, A
    // with one blend mode make three batches of 2, 1 and 1 quads.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().blend == blend) {
        ++batches_.back().quadCount;
    } else {
        batches_.push_back({texture, blend, quads, 1});
    }
}

void ParticleRenderer::endRendering() {
    assert(rendering_);
    rendering_ = false;
    if (!vertices_.empty() && vertexBuffer_) {
        drawQuads();
    }
    vertices_.clear();
    batches_.clear();
}

void ParticleRenderer::drawQuads() {
    // Uploading comes before any state change, so a failed lock skips the pass and leaves the
    // device as it was.
    if (!upload()) {
        return;
    }
    backup_.save(*device_);
    applyPassStates();
    for (const Batch& batch : batches_) {
        applyBatchStates(batch);
        drawBatch(batch);
    }
    backup_.restore(*device_);
}

bool ParticleRenderer::upload() {
    const auto bytes = static_cast<std::uint32_t>(vertices_.size() * sizeof(QuadVertex));
    void* data = nullptr;
    // Discarding lets the driver hand out fresh memory instead of waiting for the GPU to finish
    // with the last pass. The size is above zero here, as endRendering skips empty passes; in
    // Direct3D 9 a zero size would mean the whole buffer.
    if (failed(vertexBuffer_->lock(0, bytes, &data, D3DLOCK_DISCARD))) {
        return false;
    }
    std::memcpy(data, vertices_.data(), bytes);
    vertexBuffer_->unlock();
    return true;
}

void ParticleRenderer::applyPassStates() {
    Device& d = *device_;
    d.setRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    d.setRenderState(D3DRS_ZWRITEENABLE, 0);
    d.setRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d.setRenderState(D3DRS_ALPHATESTENABLE, 0);
    d.setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d.setRenderState(D3DRS_LIGHTING, 0);
    d.setRenderState(D3DRS_FOGENABLE, 0);
    d.setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    d.setSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    d.setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d.setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d.setFVF(kQuadVertexFvf);
    // The quads are already in world space, so the world transform must be the identity.
    d.setTransform(D3DTS_WORLD, glm::mat4(1.0f));
    d.setTransform(D3DTS_VIEW, view_);
    d.setTransform(D3DTS_PROJECTION, projection_);
    d.setStreamSource(0, vertexBuffer_.get(), 0, sizeof(QuadVertex));
    d.setIndices(indexBuffer_.get());
}

// With a texture the result is texture times vertex colour, for colour and alpha alike. Without
// one, the first argument becomes the vertex colour and is passed on alone, so no texture is
// sampled. The blend mode is a row of kBlendFactors and must be 0 to 3.
void ParticleRenderer::applyBatchStates(const Batch& batch) {
    Device& d = *device_;
    d.setRenderState(D3DRS_SRCBLEND, kBlendFactors[batch.blend][0]);
    d.setRenderState(D3DRS_DESTBLEND, kBlendFactors[batch.blend][1]);
    d.setTexture(0, batch.texture);
    const bool textured = batch.texture != nullptr;
    const std::uint32_t op = textured ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
    const std::uint32_t arg1 = textured ? D3DTA_TEXTURE : D3DTA_DIFFUSE;
    d.setTextureStageState(0, D3DTSS_COLOROP, op);
    d.setTextureStageState(0, D3DTSS_COLORARG1, arg1);
    d.setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d.setTextureStageState(0, D3DTSS_ALPHAOP, op);
    d.setTextureStageState(0, D3DTSS_ALPHAARG1, arg1);
    d.setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// Splits a batch where it crosses a chunk boundary, as the indices reach only one chunk past the
// base vertex. A batch of 10 quads from quad 16380 first draws 4 with base vertex 0 and start
// index 98280, then 6 with base vertex 65536 and start index 0.
void ParticleRenderer::drawBatch(const Batch& batch) {
    std::size_t first = batch.firstQuad;
    std::size_t left = batch.quadCount;
    while (left > 0) {
        const std::size_t chunkStart = first - first % kQuadsPerChunk;
        const std::size_t local = first - chunkStart;
        const std::size_t count = std::min(left, kQuadsPerChunk - local);
        device_->drawIndexedPrimitive(
            D3DPT_TRIANGLELIST, static_cast<std::int32_t>(chunkStart * 4),
            static_cast<std::uint32_t>(local * 4), static_cast<std::uint32_t>(count * 4),
            static_cast<std::uint32_t>(local * 6), static_cast<std::uint32_t>(count * 2));
        first += count;
        left -= count;
    }
}

} // namespace platform::fx
