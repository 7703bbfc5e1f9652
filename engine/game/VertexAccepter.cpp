/*
 * Collects vertices in one array with a record per draw, and merges neighbouring draws to save
 * device calls. addVertices extends the last record or starts another; flush prepares the device,
 * draws the records in order and empties the batch. The viewport, projection, fog and similar
 * setters flush before a change, so waiting vertices keep the old value. The 2D and 3D batches
 * share one device, whose states3D flag tells which of them set its states last. Models are drawn
 * at once, while effects wait for flushWithEffects.
 */
#include "engine/game/VertexAccepter.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/EffectManager.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Model.h"
#include "engine/game/Window.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace vx::game {

using namespace platform::gfx;

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;

void setVertexFormat(GraphicManager& manager, std::uint32_t format) {
    if (failed(manager.device()->setFVF(format))) {
        fatalError(u"FVFの設定に失敗しました。");
    }
}

// What 2D drawing needs apart from the z test.
void apply2DStates(GraphicManager& manager) {
    manager.setAddressMode(D3DTADDRESS_BORDER);
    manager.setFogEnabled(false);
    manager.setLighting(false);
    manager.setCullMode(D3DCULL_NONE);
}

// Whole triangles in count vertices: 7 give 2 as a list, with one left over, and 5 as a strip or
// fan. The test for 3 keeps the unsigned subtraction from wrapping. Other primitive types give 0,
// which makes addVertices drop the call.
std::uint32_t primitivesOf(std::uint32_t type, std::uint32_t count) {
    switch (type) {
    case D3DPT_TRIANGLELIST:
        return count / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count >= 3 ? count - 2 : 0;
    default:
        return 0;
    }
}

// The way back from primitivesOf, without leftover vertices: 2 triangles take 6 vertices as a list
// and 4 as a strip or fan. Expects at least one primitive.
std::uint32_t verticesOf(std::uint32_t type, std::uint32_t primitives) {
    return type == D3DPT_TRIANGLELIST ? 3 * primitives : primitives + 2;
}

// Offers the device a batch's vertices for the draws of one flush, however the flush ends.
class SharedUserVertices {
public:
    // The array must stay in place and unchanged until the destructor withdraws it.
    SharedUserVertices(Device& device, const void* vertices, std::uint32_t bytes) : device_(device) {
        device.shareUserVertices(vertices, bytes);
    }
    ~SharedUserVertices() { device_.shareUserVertices(nullptr, 0); }
    SharedUserVertices(const SharedUserVertices&) = delete;
    SharedUserVertices& operator=(const SharedUserVertices&) = delete;

private:
    Device& device_;
};

bool isTwoTriangleStrip(std::uint32_t type, std::uint32_t primitives) {
    return type == D3DPT_TRIANGLESTRIP && primitives == 2;
}

Viewport wholeBackBuffer() {
    const Window& window = Window::instance();
    return Viewport{0, 0, window.backBufferWidth(), window.backBufferHeight(), 0.0f, 1.0f};
}

} // namespace

namespace detail {

template <class V, std::size_t Capacity>
VertexAccepterBase<V, Capacity>::VertexAccepterBase(GraphicDevice& device)
    : device_(device), manager_(device.manager()), viewport_(wholeBackBuffer()) {}

// The tint goes into the colours as vertices are added, so it may change between calls without a
// flush. White would leave the colours as they are and is skipped. There is no capacity check
// here: the caller has made sure of the room.
template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::appendTinted(const V* vertices, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        V& vertex = vertices_[vertexCount_++];
        vertex = vertices[i];
        if (tint.value != white) {
            vertex.color = Color(vertex.color).modulate(tint).value;
        }
    }
}

template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::appendTinted(std::initializer_list<V> vertices) {
    appendTinted(vertices.begin(), static_cast<std::uint32_t>(vertices.size()));
}

// Turns the strip s0 s1 s2 s3 at the end of the batch into the list s0 s1 s2, s3 s2 s1. Both
// vertices are read before the first append, because the indices count back from vertexCount_.
// Needs two free places, and must run before anything else is appended.
template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::appendQuadTail() {
    const V s2 = vertices_[vertexCount_ - 2];
    const V s1 = vertices_[vertexCount_ - 3];
    vertices_[vertexCount_++] = s2;
    vertices_[vertexCount_++] = s1;
}

// Tries to draw the new vertices with the last record and returns false, with nothing changed,
// when it can't. Earlier records are not considered, since joining one would change the drawing
// order. Strips of more than two triangles and fans of more than one are left as they are.
template <class V, std::size_t Capacity>
bool VertexAccepterBase<V, Capacity>::merge(const SharedPtr<Texture>& texture, std::uint32_t type,
                                            std::uint32_t primitives, const V* vertices,
                                            std::uint32_t count) {
    if (recordCount_ == 0) {
        return false;
    }
    BatchRecord& last = records_[recordCount_ - 1];
    if (last.texture != texture || last.blendMode != blendMode) {
        return false;
    }
    const bool lastIsList = last.type == D3DPT_TRIANGLELIST;
    const bool lastIsQuad = isTwoTriangleStrip(last.type, last.primitiveCount);
    const bool newIsList = type == D3DPT_TRIANGLELIST;
    const bool newIsQuad = isTwoTriangleStrip(type, primitives);
    // Places left once the new vertices are in as given. addVertices has already checked that they
    // fit, so the subtraction can't wrap. Each quad turned into a list needs two places more.
    const std::size_t room = Capacity - vertexCount_ - count;
    if (lastIsList && newIsList) {
        last.primitiveCount += primitives;
        appendTinted(vertices, count);
        return true;
    }
    // The quad q0 q1 q2 q3 as the list q0 q1 q2, q3 q2 q1; the last record's quad s0 s1 s2 s3
    // (the batch's last four vertices) the same way by appending s2 s1.
    if (lastIsList && newIsQuad && room >= 2) {
        last.primitiveCount += 2;
        appendTinted({vertices[0], vertices[1], vertices[2], vertices[3], vertices[2], vertices[1]});
        return true;
    }
    if (lastIsQuad && newIsList && room >= 2) {
        appendQuadTail();
        last.type = D3DPT_TRIANGLELIST;
        last.primitiveCount = 2 + primitives;
        appendTinted(vertices, count);
        return true;
    }
    // Two quads take 8 vertices as strips but 12 as one list of 4 triangles, hence the 4 spare
    // places.
    if (lastIsQuad && newIsQuad && room >= 4) {
        appendQuadTail();
        last.type = D3DPT_TRIANGLELIST;
        last.primitiveCount = 4;
        appendTinted({vertices[0], vertices[1], vertices[2], vertices[3], vertices[2], vertices[1]});
        return true;
    }
    return false;
}

// Takes one draw into the batch. Calls that hold no whole triangle are ignored, and a full batch
// is flushed first. The vertices are copied, so the caller's array is free again on return.
template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::addVertices(const SharedPtr<Texture>& texture, std::uint32_t type,
                                                  const V* vertices, std::uint32_t count) {
    const std::uint32_t primitives = primitivesOf(type, count);
    if (primitives == 0) {
        return;
    }
    // One triangle given as a strip or fan has the vertex order of a list.
    const std::uint32_t storedType = primitives == 1 ? D3DPT_TRIANGLELIST : type;
    // Cuts off vertices that complete no triangle: a list of 7 is stored as 6. flush relies on
    // this, as it works out each record's length from its primitive count.
    const std::uint32_t used = verticesOf(storedType, primitives);
    assert(used <= Capacity && "one call passes at most the batch's capacity");
    if (used > Capacity) {
        return;
    }
    // Checked before merge, so that merge can count on the room and a new record has a free slot.
    // After a flush there is no last record, and merge returns false.
    if (vertexCount_ + used > Capacity || recordCount_ == recordCapacity) {
        flush();
    }
    if (merge(texture, storedType, primitives, vertices, used)) {
        return;
    }
    records_[recordCount_++] = BatchRecord{primitives, storedType, texture, blendMode};
    appendTinted(vertices, used);
}

// Needed before anything is drawn, batched or not. The viewport is sent each time because the
// other batch may have set its own on the same device.
template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::prepareDevice() {
    manager_.beginScene();
    applyStates();
    manager_.setViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

// Returns whether anything was drawn. An empty batch leaves the device alone, so a caller that
// draws something else after a false result has to call prepareDevice itself.
template <class V, std::size_t Capacity>
bool VertexAccepterBase<V, Capacity>::flush() {
    if (recordCount_ == 0) {
        return false;
    }
    prepareDevice();
    Device& device = *manager_.device();
    // The records draw from one array: the device may upload it once for all of them.
    const SharedUserVertices shared(device, vertices_.data(),
                                    static_cast<std::uint32_t>(vertexCount_ * sizeof(V)));
    std::uint32_t offset = 0;
    for (std::uint32_t i = 0; i < recordCount_; ++i) {
        BatchRecord& record = records_[i];
        // The first record sets its texture in any case, since the device may still hold one from
        // other drawing.
        if (i == 0 || record.texture != records_[i - 1].texture) {
            if (record.texture) {
                manager_.setTexture(record.texture->deviceTexture());
            } else {
                manager_.setNoTexture();
            }
        }
        // Compared with the manager's current state, not with the record before, so a mode set
        // elsewhere is noticed too.
        if (record.blendMode != manager_.renderStates().blendMode) {
            manager_.setBlendMode(record.blendMode);
        }
        if (failed(device.drawPrimitiveUP(static_cast<PrimitiveType>(record.type), record.primitiveCount,
                                          vertices_.data() + offset, sizeof(V)))) {
            fatalError(u"描画処理に失敗しました。");
        }
        // Records lie back to back: after a list of 4 triangles the next record starts at vertex
        // 12.
        offset += verticesOf(record.type, record.primitiveCount);
    }
    // The texture references go only now: a record compares its texture with the one before.
    for (std::uint32_t i = 0; i < recordCount_; ++i) {
        records_[i].texture.reset();
    }
    vertexCount_ = 0;
    recordCount_ = 0;
    return true;
}

template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::resetViewport() {
    const Viewport whole = wholeBackBuffer();
    setViewport(whole.x, whole.y, whole.width, whole.height);
}

template <class V, std::size_t Capacity>
void VertexAccepterBase<V, Capacity>::setViewport(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                                  std::uint32_t height) {
    if (viewport_.x == x && viewport_.y == y && viewport_.width == width && viewport_.height == height) {
        return;
    }
    // Before the new value is stored, because flush sends viewport_ to the device and the waiting
    // vertices belong to the old one.
    flush();
    viewport_ = Viewport{x, y, width, height, 0.0f, 1.0f};
}

// The member templates are defined in this source file, so the two batches in use are instantiated
// here; another vertex type or capacity needs a line of its own.
template class VertexAccepterBase<Vertex2D, batchCapacity>;
template class VertexAccepterBase<Vertex3D, batchCapacity>;

} // namespace detail

// ---- 2D ------------------------------------------------------------------------------------------------

VertexAccepter::VertexAccepter(GraphicDevice& device) : VertexAccepterBase(device) {
    // Sets the states directly, as applyStates does nothing while the flag already says 2D.
    device_.states3D = false;
    setVertexFormat(manager_, Vertex2D::fvf);
    apply2DStates(manager_);
}

// Does work only when the 3D batch drew last. The states are the same for all 2D drawing, so
// consecutive 2D flushes needn't send them again.
void VertexAccepter::applyStates() {
    if (!device_.states3D) {
        return;
    }
    device_.states3D = false;
    manager_.setZEnabled(false);
    setVertexFormat(manager_, Vertex2D::fvf);
    apply2DStates(manager_);
}

// ---- 3D ------------------------------------------------------------------------------------------------

VertexAccepter3D::VertexAccepter3D(GraphicDevice& device) : VertexAccepterBase(device) {}

// Only the vertex format hangs on the switch from 2D. The other states are handed over each time
// from the fields, because the 2D batch sets address mode, fog, lighting, culling and the z test
// to its own values.
void VertexAccepter3D::applyStates() {
    if (!device_.states3D) {
        device_.states3D = true;
        setVertexFormat(manager_, Vertex3D::fvf);
    }
    manager_.setAddressMode(addressMode_);
    manager_.setFogEnabled(fogEnabled_);
    manager_.setFogColor(fogColor_);
    manager_.setFogRange(fogStart_, fogEnd_);
    manager_.setLighting(lighting_);
    manager_.setZEnabled(zEnabled_);
    manager_.setCullMode(cullMode_);
    manager_.setAmbient(ambient_);
    sendTransforms();
}

// Sends the matrices marked dirty and clears their marks. The view and projection also go to the
// effect manager; the world matrix concerns the device alone.
void VertexAccepter3D::sendTransforms() {
    if (worldDirty_) {
        manager_.device()->setTransform(D3DTS_WORLD, world_);
        worldDirty_ = false;
    }
    if (viewDirty_) {
        sendTransform(D3DTS_VIEW, viewMatrix(), &EffectManager::setCamera);
        viewDirty_ = false;
    }
    if (projectionDirty_) {
        sendTransform(D3DTS_PROJECTION, projectionMatrix(), &EffectManager::setProjection);
        projectionDirty_ = false;
    }
}

void VertexAccepter3D::sendTransform(TransformState state, const glm::mat4& matrix,
                                     void (EffectManager::*tellEffects)(const glm::mat4&)) {
    manager_.device()->setTransform(state, matrix);
    // The effect renderer draws with the device's matrices; a frame without effects does not make
    // the effect manager.
    if (EffectManager* effects = EffectManager::existing()) {
        (effects->*tellEffects)(matrix);
    } else {
        // Remembered so that drawQueuedEffects can pass both matrices on once the manager exists.
        effectsMissTransforms_ = true;
    }
}

glm::mat4 VertexAccepter3D::viewMatrix() const {
    return glm::lookAtLH(eye_, target_, up_);
}

// An aspect_ of 0 means the viewport's height divided by its width. For 1280 x 720 that is 0.5625,
// and GLM receives 1 / 0.5625, about 1.78. The ZO variant maps depth to 0..1, the range Direct3D
// clips to.
glm::mat4 VertexAccepter3D::projectionMatrix() const {
    const platform::gfx::Viewport& area = viewport();
    const float aspect =
        aspect_ != 0.0f ? aspect_ : static_cast<float>(area.height) / static_cast<float>(area.width);
    // The engine's aspect factor multiplies the x scale; GLM's aspect divides it.
    return glm::perspectiveLH_ZO(fieldOfView_, 1.0f / aspect, nearPlane_, farPlane_);
}

// Finishes one part of the frame: first the batch, then the queued effects, then the depth buffer
// is cleared to the far value 1.0. Colours stay, and what is drawn next is not hidden by the depth
// of this part.
void VertexAccepter3D::flushWithEffects() {
    if (drawQueuedEffects(flush())) {
        // The effect renderer may have left its own transforms on the device.
        viewDirty_ = true;
        projectionDirty_ = true;
    }
    Device& device = *manager_.device();
    device.clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // The panel's part of the frame is complete: the driver may rasterise it while the rest is built.
    device.submitDrawn();
}

// Takes flush's result and returns whether the batch or the effects drew anything. On true the
// caller sends view and projection again.
bool VertexAccepter3D::drawQueuedEffects(bool drawn) {
    if (effects_.empty()) {
        return drawn;
    }
    // flush had nothing to draw and so did not prepare the device; the effects need the scene
    // begun and the matrices sent.
    if (!drawn) {
        prepareDevice();
    }
    EffectManager& effects = EffectManager::instance();
    if (effectsMissTransforms_) {
        // The batch's matrices are on the device by now (flush or prepareDevice sent them).
        effects.setCamera(viewMatrix());
        effects.setProjection(projectionMatrix());
        effectsMissTransforms_ = false;
    }
    effects.drawPlaybacks(effects_);
    // The renderer filters linearly; images are drawn point-sampled.
    Device& device = *manager_.device();
    // Put back here because neither applyStates sets the filters.
    for (SamplerState filter : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER}) {
        device.setSamplerState(0, filter, D3DTEXF_POINT);
    }
    return true;
}

// Drawn at once instead of being batched. The flush keeps the order with the vertices added
// before, and prepareDevice follows in any case because flush skips it for an empty batch.
void VertexAccepter3D::drawModel(const SharedPtr<Model>& model) {
    assert(model);
    flush();
    prepareDevice();
    // Materials wholly outside the view or beyond the far plane are left out.
    const glm::mat4 clip = projectionMatrix() * viewMatrix() * world_;
    model->draw(manager_, &clip);
}

// A light already in the list is ignored, so adding it again sends no new values. The flush comes
// first so that waiting vertices are drawn without the new light. The list keeps a reference until
// disableLights, which needs the light's id to switch it off.
void VertexAccepter3D::addLight(const SharedPtr<Light>& light) {
    assert(light);
    if (std::find(lights_.begin(), lights_.end(), light) != lights_.end()) {
        return;
    }
    flush();
    Device& device = *manager_.device();
    device.setLight(light->id(), light->getD3DLight());
    device.lightEnable(light->id(), true);
    lights_.push_back(light);
}

void VertexAccepter3D::disableLights() {
    Device& device = *manager_.device();
    for (const SharedPtr<Light>& light : lights_) {
        device.lightEnable(light->id(), false);
    }
    lights_.clear();
}

// Only queues the playback; it is drawn by flushWithEffects, after the vertices batched up to
// then.
void VertexAccepter3D::drawEffect(const SharedPtr<EffectPlayback>& playback) {
    assert(playback);
    effects_.push_back(playback);
}

void VertexAccepter3D::setCamera(const glm::vec3& eye, const glm::vec3& target) {
    eye_ = eye;
    target_ = target;
    viewDirty_ = true;
}

// Equal values cost no flush. The dirty mark is set after the flush: set earlier, it would be
// cleared by sendTransforms while the old values were still in place.
void VertexAccepter3D::setProjection(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    if (fieldOfView == fieldOfView_ && aspect == aspect_ && nearPlane == nearPlane_ &&
        farPlane == farPlane_) {
        return;
    }
    flush();
    fieldOfView_ = fieldOfView;
    aspect_ = aspect;
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
    projectionDirty_ = true;
}

// Flushes before assigning, because applyStates reads the field during the flush. If fog is
// switched on while vertices wait, they are still drawn without it.
template <class T>
void VertexAccepter3D::change(T& field, const T& value) {
    if (field != value) {
        flush();
        field = value;
    }
}

// Like the setters below, this stores the value and leaves the device call to the next
// applyStates.
void VertexAccepter3D::setFogEnabled(bool enabled) {
    change(fogEnabled_, enabled);
}

void VertexAccepter3D::setFogColor(std::uint32_t color) {
    change(fogColor_, color);
}

// Compares both ends together, so a change of the two costs one flush, and no vertices are drawn
// with a half-changed range.
void VertexAccepter3D::setFogRange(float start, float end) {
    if (start != fogStart_ || end != fogEnd_) {
        flush();
        fogStart_ = start;
        fogEnd_ = end;
    }
}

void VertexAccepter3D::setLighting(bool enabled) {
    change(lighting_, enabled);
}

void VertexAccepter3D::setZEnabled(bool enabled) {
    change(zEnabled_, enabled);
}

void VertexAccepter3D::setAmbient(std::uint32_t color) {
    change(ambient_, color);
}

void VertexAccepter3D::setCullMode(std::uint32_t cullMode) {
    change(cullMode_, cullMode);
}

void VertexAccepter3D::setAddressMode(std::uint32_t addressMode) {
    change(addressMode_, addressMode);
}

} // namespace vx::game
