/*
 * Backend-neutral half of the device: most calls are first offered to an interceptor through pass,
 * then checked, and then stored in state_ or handed to a backend function such as drawUser or
 * presentFrame. A refused call returns D3DERR_INVALIDCALL and leaves the stored state as it was.
 * condition_ follows the loss of the device: testCooperativeLevel, present and reset move it, and
 * reset alone brings it back to operational. While the device is lost, valid clears, uploads and
 * draws still answer D3D_OK but do not reach the backend.
 */
#include "platform/gfx/DeviceBase.h"

#include "platform/gfx/StateTables.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx {
namespace {

// A view of the value's own memory, not a copy, so it may be used only while the value lives.
template <class T>
std::span<const std::uint8_t> bytesOf(const T& value) {
    return {reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)};
}

// Null becomes 0, so unbinding a resource appears in the recorded arguments as id 0.
std::uint64_t idOf(const Resource* resource) {
    return resource == nullptr ? 0 : resource->id();
}

// Four triangles need 12 vertices as a list and 6 as a strip or fan. Any other type gives 0, which
// validateDraw refuses. A strip of 0 primitives still gives 2, so a zero primitive count needs its
// own check there.
std::uint32_t verticesFor(PrimitiveType type, std::uint32_t primitiveCount) {
    switch (type) {
    case D3DPT_TRIANGLELIST:
        return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitiveCount + 2;
    }
    return 0;
}

// Clearing the lowest set bit leaves 0 only for a single-bit value: 8 & 7 is 0, but 12 & 11 is 8.
// Zero would pass that test too, so it is excluded first.
bool powerOfTwo(std::uint32_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

// The parameters are taken as given, neither completed nor checked here. With a back buffer size
// still 0, setViewport would refuse every rectangle.
DeviceBase::DeviceBase(Window& window, const PresentParameters& parameters, const Caps& caps)
    : window_(Ref<Window>::share(&window)), parameters_(parameters), caps_(caps),
      state_(DeviceState::defaults(parameters)) {}

// An empty result means carry on; a value is the final answer, and the caller returns it before
// its own checks and state changes. Calls that will be refused are therefore seen by the
// interceptor too. The copy has no bounds check, so call.args must have room for the longest list,
// now six values. data is borrowed for the duration of the call.
std::optional<HResult> DeviceBase::pass(DeviceOp op, std::initializer_list<std::uint64_t> args,
                                        std::span<const std::uint8_t> data) {
    DeviceCall call{op, {}, static_cast<std::uint32_t>(args.size()), data};
    std::copy(args.begin(), args.end(), call.args.begin());
    return intercept(call);
}

// Fills in defaults in the caller's structure, then tells whether this device can work with the
// result. The structure may have been changed even when the answer is false.
bool DeviceBase::completeParameters(PresentParameters& parameters, const Window& window) {
    // The window's size is used only when both sides are 0. A request of 0 x 600 is left alone and
    // refused below.
    if (parameters.backBufferWidth == 0 && parameters.backBufferHeight == 0) {
        parameters.backBufferWidth = window.clientWidth();
        parameters.backBufferHeight = window.clientHeight();
    }
    // An unknown format may stand for the default only in windowed mode; a fullscreen request must
    // name its format or fail the check below.
    if (parameters.backBufferFormat == D3DFMT_UNKNOWN && parameters.windowed) {
        parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    }
    // The depth format matters only when an automatic depth buffer is asked for.
    const bool depthOk =
        !parameters.enableAutoDepthStencil || parameters.autoDepthStencilFormat == D3DFMT_D16;
    return parameters.backBufferWidth > 0 && parameters.backBufferHeight > 0 &&
           parameters.backBufferFormat == D3DFMT_X8R8G8B8 && parameters.backBufferCount <= 1 &&
           parameters.multiSampleType == 0 && depthOk;
}

// ---- lost-device state machine ----------------------------------------------------------------------

bool DeviceBase::exclusiveModeLost(const PresentParameters& parameters) const {
    // A windowed device never loses exclusive mode. The parameters are an argument because reset
    // must judge the mode being asked for: a fullscreen device in the background can still be
    // reset to windowed.
    return !parameters.windowed && (!window_->isForeground() || window_->isMinimised());
}

// Injected passes count as a cause too, so reset keeps failing until testCooperativeLevel has used
// them up.
bool DeviceBase::lossCauseActive(const PresentParameters& parameters) {
    return injectedPasses_ > 0 || exclusiveModeLost(parameters) || backendLost();
}

// A second call replaces the remaining count. With 0 passes the device is still lost, but the next
// testCooperativeLevel can already answer D3DERR_DEVICENOTRESET.
void DeviceBase::injectLoss(std::uint32_t passes) {
    condition_ = Condition::lost;
    injectedPasses_ = passes;
}

// After injectLoss(2), and with no other cause, successive calls answer lost, lost, then not reset
// until a reset succeeds.
HResult DeviceBase::testCooperativeLevel() {
    if (auto result = pass(DeviceOp::TestCooperativeLevel, {})) {
        return *result;
    }
    // present does not use up a pass, so the count depends only on how often this function gets
    // past the interceptor.
    if (injectedPasses_ > 0) {
        --injectedPasses_;
        condition_ = Condition::lost;
        return D3DERR_DEVICELOST;
    }
    // Checked even while operational, so a loss is noticed here without waiting for a present.
    if (exclusiveModeLost(parameters_) || backendLost()) {
        condition_ = Condition::lost;
        return D3DERR_DEVICELOST;
    }
    if (condition_ == Condition::operational) {
        return D3D_OK;
    }
    // The cause has gone, but the device does not recover by itself; it stays in this condition
    // until reset succeeds.
    condition_ = Condition::notReset;
    return D3DERR_DEVICENOTRESET;
}

HResult DeviceBase::present() {
    if (auto result = pass(DeviceOp::Present, {})) {
        // A loss reported by the interceptor must be stored, or the following calls would go on as
        // if the device still worked. Its other results leave the condition alone.
        if (*result == D3DERR_DEVICELOST) {
            condition_ = Condition::lost;
        }
        return *result;
    }
    if (inScene_) {
        return D3DERR_INVALIDCALL;
    }
    // A stored loss is answered even if its cause has passed, since only reset may end it.
    if (lost()) {
        return D3DERR_DEVICELOST;
    }
    if (exclusiveModeLost(parameters_) || backendLost()) {
        condition_ = Condition::lost;
        return D3DERR_DEVICELOST;
    }
    const HResult result = presentFrame();
    // The backend may find out about a loss while presenting, so it is asked again and the loss
    // overrides its result.
    if (backendLost()) {
        condition_ = Condition::lost;
        return D3DERR_DEVICELOST;
    }
    return result;
}

HResult DeviceBase::reset(PresentParameters& parameters) {
    // The size is recorded as requested, before completion, so a request for the window's size
    // shows as 0, 0.
    if (auto result = pass(DeviceOp::Reset, {parameters.backBufferWidth, parameters.backBufferHeight,
                                             parameters.windowed ? 1u : 0u})) {
        return *result;
    }
    // These two refusals leave the condition unchanged, so a working device goes on working after
    // them.
    if (inScene_ || !completeParameters(parameters, *window_)) {
        return D3DERR_INVALIDCALL;
    }
    // Tested before the live resources, so a caller that still holds some during a lasting loss is
    // told to wait.
    if (lossCauseActive(parameters)) {
        condition_ = Condition::lost;
        return D3DERR_DEVICELOST;
    }
    // From here on a failure leaves even a working device in need of a reset. The caller must
    // release its default-pool resources and call reset again.
    if (liveDefaultPool_ > 0) {
        condition_ = Condition::notReset;
        return D3DERR_INVALIDCALL;
    }
    // parameters_ and state_ keep their old values when the backend fails.
    if (const HResult result = resetBackend(parameters); failed(result)) {
        condition_ = Condition::notReset;
        return result;
    }
    parameters_ = parameters;
    // The whole state is replaced, so callers must set their states, transforms and bindings again
    // after a reset.
    state_ = DeviceState::defaults(parameters);
    condition_ = Condition::operational;
    return D3D_OK;
}

// ---- frame ---------------------------------------------------------------------------------------------

HResult DeviceBase::clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) {
    // Arguments are integers, so the depth is recorded as its bit pattern rather than rounded.
    if (auto result = pass(DeviceOp::Clear, {flags, color, floatBits(z), stencil})) {
        return *result;
    }
    constexpr std::uint32_t known = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    // Stencil is a known flag but always refused: D16, the one depth format completeParameters
    // accepts, has no stencil bits. A depth clear needs the automatic depth buffer.
    const bool noDepth = (flags & D3DCLEAR_ZBUFFER) != 0 && !parameters_.enableAutoDepthStencil;
    if (flags == 0 || (flags & ~known) != 0 || (flags & D3DCLEAR_STENCIL) != 0 || noDepth) {
        return D3DERR_INVALIDCALL;
    }
    if (!lost()) {
        clearTargets(flags, color, z);
    }
    return D3D_OK;
}

// Loss is not checked, so a frame loop can keep its begin and end calls paired on a lost device.
// If the interceptor answers this call, inScene_ stays false and draws that reach validateDraw are
// refused.
HResult DeviceBase::beginScene() {
    if (auto result = pass(DeviceOp::BeginScene, {})) {
        return *result;
    }
    if (inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = true;
    return D3D_OK;
}

HResult DeviceBase::endScene() {
    if (auto result = pass(DeviceOp::EndScene, {})) {
        return *result;
    }
    if (!inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = false;
    return D3D_OK;
}

// Unlike the state getters, this goes through the interceptor; when that answers, caps is not
// written.
HResult DeviceBase::getDeviceCaps(Caps& caps) {
    if (auto result = pass(DeviceOp::GetDeviceCaps, {})) {
        return *result;
    }
    caps = caps_;
    return D3D_OK;
}

HResult DeviceBase::getRasterStatus(std::uint32_t, RasterStatus&) {
    return D3DERR_NOTAVAILABLE;
}

HResult DeviceBase::readBackBuffer(std::vector<std::uint32_t>&) {
    return D3DERR_NOTAVAILABLE;
}

// ---- states --------------------------------------------------------------------------------------------

HResult DeviceBase::setRenderState(RenderState state, std::uint32_t value) {
    if (auto result = pass(DeviceOp::SetRenderState, {state, value})) {
        return *result;
    }
    // The table decides which states exist, and it is consulted before the state is used as an
    // index. The value itself is not checked.
    if (findState(renderStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    state_.renderStates[state] = value;
    return D3D_OK;
}

// State getters bypass the interceptor and report what was stored. A set that the interceptor
// answered does not show up here.
HResult DeviceBase::getRenderState(RenderState state, std::uint32_t& value) {
    if (findState(renderStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    value = state_.renderStates[state];
    return D3D_OK;
}

HResult DeviceBase::setSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) {
    if (auto result = pass(DeviceOp::SetSamplerState, {sampler, state, value})) {
        return *result;
    }
    if (sampler >= kStageCount || findState(samplerStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    state_.samplerStates[sampler][state] = value;
    return D3D_OK;
}

HResult DeviceBase::getSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t& value) {
    if (sampler >= kStageCount || findState(samplerStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    value = state_.samplerStates[sampler][state];
    return D3D_OK;
}

HResult DeviceBase::setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) {
    if (auto result = pass(DeviceOp::SetTextureStageState, {stage, state, value})) {
        return *result;
    }
    if (stage >= kStageCount || findState(textureStageStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    state_.stageStates[stage][state] = value;
    return D3D_OK;
}

HResult DeviceBase::getTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t& value) {
    if (stage >= kStageCount || findState(textureStageStateTable(), state) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    value = state_.stageStates[stage][state];
    return D3D_OK;
}

namespace {

// Gives the setter and getter one shared list of supported transforms; null for any other makes
// both refuse.
glm::mat4* transformSlot(DeviceState& state, TransformState which) {
    switch (which) {
    case D3DTS_WORLD:
        return &state.world;
    case D3DTS_VIEW:
        return &state.view;
    case D3DTS_PROJECTION:
        return &state.projection;
    }
    return nullptr;
}

} // namespace

HResult DeviceBase::setTransform(TransformState state, const glm::mat4& matrix) {
    // The matrix travels as raw bytes, since the argument list holds only integers.
    if (auto result = pass(DeviceOp::SetTransform, {state}, bytesOf(matrix))) {
        return *result;
    }
    glm::mat4* slot = transformSlot(state_, state);
    if (slot == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *slot = matrix;
    return D3D_OK;
}

HResult DeviceBase::getTransform(TransformState state, glm::mat4& matrix) {
    glm::mat4* slot = transformSlot(state_, state);
    if (slot == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    matrix = *slot;
    return D3D_OK;
}

HResult DeviceBase::setViewport(const Viewport& viewport) {
    // The bytes repeat the whole structure because the depth range is not among the integer
    // arguments.
    if (auto result = pass(DeviceOp::SetViewport, {viewport.x, viewport.y, viewport.width, viewport.height},
                           bytesOf(viewport))) {
        return *result;
    }
    // The sums are made in 64 bits. In 32 bits, x = 4294967295 with width 2 would wrap to 1 and
    // seem to lie inside.
    const bool inside = viewport.width > 0 && viewport.height > 0 &&
                        std::uint64_t{viewport.x} + viewport.width <= parameters_.backBufferWidth &&
                        std::uint64_t{viewport.y} + viewport.height <= parameters_.backBufferHeight;
    // minZ may equal maxZ, which puts everything at one depth.
    if (!inside || viewport.minZ < 0.0f || viewport.maxZ > 1.0f || viewport.minZ > viewport.maxZ) {
        return D3DERR_INVALIDCALL;
    }
    state_.viewport = viewport;
    return D3D_OK;
}

HResult DeviceBase::getViewport(Viewport& viewport) {
    viewport = state_.viewport;
    return D3D_OK;
}

HResult DeviceBase::setMaterial(const Material& material) {
    if (auto result = pass(DeviceOp::SetMaterial, {}, bytesOf(material))) {
        return *result;
    }
    state_.material = material;
    return D3D_OK;
}

HResult DeviceBase::setLight(std::uint32_t index, const Light& light) {
    if (auto result = pass(DeviceOp::SetLight, {index}, bytesOf(light))) {
        return *result;
    }
    // Storing a light does not enable it, and changing an enabled light keeps its place in
    // enabledLights.
    if (light.type != D3DLIGHT_DIRECTIONAL && light.type != D3DLIGHT_POINT && light.type != D3DLIGHT_SPOT) {
        return D3DERR_INVALIDCALL;
    }
    state_.lights[index] = light;
    return D3D_OK;
}

HResult DeviceBase::lightEnable(std::uint32_t index, bool enable) {
    if (auto result = pass(DeviceOp::LightEnable, {index, enable ? 1u : 0u})) {
        return *result;
    }
    // enabledLights holds each index at most once, in the order of enabling. Disabling a light
    // that is not enabled succeeds and changes nothing.
    auto& enabled = state_.enabledLights;
    const auto found = std::find(enabled.begin(), enabled.end(), index);
    if (!enable) {
        if (found != enabled.end()) {
            enabled.erase(found);
        }
        return D3D_OK;
    }
    // Comes before the limit: with 8 of 8 lights active, enabling one of them again succeeds while
    // a ninth fails.
    if (found != enabled.end()) {
        return D3D_OK;
    }
    if (enabled.size() >= caps_.maxActiveLights) {
        return D3DERR_INVALIDCALL;
    }
    // Done after the limit check, so a refused enable adds no light, while each index enabled here
    // has an entry in lights.
    if (state_.lights.count(index) == 0) {
        // Direct3D's light for an index that was never set: white, shining along +z.
        Light light;
        light.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.direction = {0.0f, 0.0f, 1.0f};
        state_.lights[index] = light;
    }
    enabled.push_back(index);
    return D3D_OK;
}

HResult DeviceBase::setFVF(std::uint32_t fvf) {
    if (auto result = pass(DeviceOp::SetFVF, {fvf})) {
        return *result;
    }
    // A size of 0 marks a vertex format without a supported layout; refusing it here keeps the
    // previous format in force.
    if (VertexLayout::of(fvf).size == 0) {
        return D3DERR_INVALIDCALL;
    }
    state_.fvf = fvf;
    return D3D_OK;
}

HResult DeviceBase::getFVF(std::uint32_t& fvf) {
    fvf = state_.fvf;
    return D3D_OK;
}

// ---- resources -----------------------------------------------------------------------------------------

std::uint32_t DeviceBase::resourceCreated(Pool pool) {
    // This count is what makes reset refuse, so each increment needs its matching
    // resourceDestroyed. Ids only count upwards, so a recorded id tells a new resource from a
    // destroyed one.
    if (pool == D3DPOOL_DEFAULT) {
        ++liveDefaultPool_;
    }
    return nextResourceId_++;
}

void DeviceBase::resourceDestroyed(const Resource& resource) {
    if (resource.pool() == D3DPOOL_DEFAULT) {
        --liveDefaultPool_;
    }
    // Bindings are plain pointers without a reference, so a dying resource must be removed from
    // every slot or a later draw would follow a dangling pointer. One texture may be bound to
    // several stages, so the loop does not stop at the first match.
    for (Texture*& texture : state_.textures) {
        if (texture == &resource) {
            texture = nullptr;
        }
    }
    if (state_.streamSource == &resource) {
        state_.streamSource = nullptr;
    }
    if (state_.indices == &resource) {
        state_.indices = nullptr;
    }
}

// createTexture adds no reference of its own, so the new object must already carry the one its
// caller receives. A null result would be reported as out of video memory; the same holds for the
// two buffer functions below.
Texture* DeviceBase::makeTexture(const TextureDesc& desc) {
    return new Texture(*this, desc);
}

VertexBuffer* DeviceBase::makeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                           Pool pool) {
    return new VertexBuffer(*this, length, usage, fvf, pool);
}

IndexBuffer* DeviceBase::makeIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format,
                                         Pool pool) {
    return new IndexBuffer(*this, length, usage, format, pool);
}

HResult DeviceBase::createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                  std::uint32_t usage, Format format, Pool pool, Texture** texture) {
    if (auto result = pass(DeviceOp::CreateTexture, {width, height, levels, usage, format, pool})) {
        return *result;
    }
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    // The caller's pointer is null by now, so a refusal below cannot leave an old one in it. Under
    // the power-of-two cap 256 x 128 passes; if the square-only cap is set as well, it fails.
    const bool sizeOk =
        width > 0 && height > 0 && width <= caps_.maxTextureWidth && height <= caps_.maxTextureHeight;
    const bool pow2Ok =
        (caps_.textureCaps & D3DPTEXTURECAPS_POW2) == 0 || (powerOfTwo(width) && powerOfTwo(height));
    const bool squareOk = (caps_.textureCaps & D3DPTEXTURECAPS_SQUAREONLY) == 0 || width == height;
    const bool poolOk = pool == D3DPOOL_DEFAULT || pool == D3DPOOL_SYSTEMMEM;
    if (!sizeOk || !pow2Ok || !squareOk || !poolOk || levels != 1 || format != D3DFMT_A8R8G8B8 ||
        (usage & ~D3DUSAGE_DYNAMIC) != 0) {
        return D3DERR_INVALIDCALL;
    }
    *texture = makeTexture(TextureDesc{width, height, usage, format, pool});
    return *texture == nullptr ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HResult DeviceBase::createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                       Pool pool, VertexBuffer** buffer) {
    if (auto result = pass(DeviceOp::CreateVertexBuffer, {length, usage, fvf, pool})) {
        return *result;
    }
    if (buffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = nullptr;
    // 0 is allowed and declares no layout for the buffer; draws take their layout from setFVF in
    // any case.
    const bool fvfOk = fvf == 0 || VertexLayout::of(fvf).size != 0;
    const bool usageOk = (usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) == 0;
    if (length == 0 || !fvfOk || !usageOk || (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_SYSTEMMEM)) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = makeVertexBuffer(length, usage, fvf, pool);
    return *buffer == nullptr ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HResult DeviceBase::createIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool,
                                      IndexBuffer** buffer) {
    if (auto result = pass(DeviceOp::CreateIndexBuffer, {length, usage, format, pool})) {
        return *result;
    }
    if (buffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = nullptr;
    // These two formats give the 2-byte and 4-byte indices that validateIndices can read.
    const bool formatOk = format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32;
    const bool usageOk = (usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) == 0;
    if (length == 0 || !formatOk || !usageOk || (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_SYSTEMMEM)) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = makeIndexBuffer(length, usage, format, pool);
    return *buffer == nullptr ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HResult DeviceBase::updateTexture(Texture* source, Texture* destination) {
    if (auto result = pass(DeviceOp::UpdateTexture, {idOf(source), idOf(destination)})) {
        return *result;
    }
    // Both textures must belong to this device, and the source must be unlocked so that its pixels
    // are not still being written.
    if (source == nullptr || destination == nullptr || &source->owner() != this ||
        &destination->owner() != this || source->pool() != D3DPOOL_SYSTEMMEM ||
        destination->pool() != D3DPOOL_DEFAULT || source->locked() ||
        source->width() != destination->width() || source->height() != destination->height()) {
        return D3DERR_INVALIDCALL;
    }
    // Nothing is uploaded while lost. The default-pool destination has to be released before reset
    // anyway, so its contents must be supplied again afterwards.
    if (!lost()) {
        destination->upload(source->pixels().data());
    }
    return D3D_OK;
}

HResult DeviceBase::setTexture(std::uint32_t stage, Texture* texture) {
    if (auto result = pass(DeviceOp::SetTexture, {stage, idOf(texture)})) {
        return *result;
    }
    // A system-memory texture cannot be bound; its pixels reach a draw through updateTexture. Null
    // unbinds the stage.
    if (stage >= kStageCount ||
        (texture != nullptr && (&texture->owner() != this || texture->pool() != D3DPOOL_DEFAULT))) {
        return D3DERR_INVALIDCALL;
    }
    // No reference is taken, so binding does not keep the texture alive; resourceDestroyed clears
    // the slot.
    state_.textures[stage] = texture;
    return D3D_OK;
}

HResult DeviceBase::getTexture(std::uint32_t stage, Texture** texture) {
    if (texture == nullptr || stage >= kStageCount) {
        return D3DERR_INVALIDCALL;
    }
    *texture = state_.textures[stage];
    // Without this the caller's release would drop a reference that belongs to someone else.
    if (*texture != nullptr) {
        (*texture)->addRef();
    }
    return D3D_OK;
}

HResult DeviceBase::setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                    std::uint32_t stride) {
    if (auto result = pass(DeviceOp::SetStreamSource, {stream, idOf(buffer), offset, stride})) {
        return *result;
    }
    // There is one stream. The offset must lie strictly inside the buffer, which keeps the
    // unsigned subtraction in validateIndices from wrapping. Null unbinds, whatever the offset.
    if (stream != 0 || (buffer != nullptr && (&buffer->owner() != this || offset >= buffer->length()))) {
        return D3DERR_INVALIDCALL;
    }
    state_.streamSource = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return D3D_OK;
}

HResult DeviceBase::setIndices(IndexBuffer* buffer) {
    if (auto result = pass(DeviceOp::SetIndices, {idOf(buffer)})) {
        return *result;
    }
    if (buffer != nullptr && &buffer->owner() != this) {
        return D3DERR_INVALIDCALL;
    }
    state_.indices = buffer;
    return D3D_OK;
}

// ---- drawing -------------------------------------------------------------------------------------------

HResult DeviceBase::validateDraw(PrimitiveType type, std::uint32_t primitiveCount, std::uint32_t stride,
                                 std::uint32_t& vertexCount) const {
    // Also serves indexed draws, where the number is the count of indices. A stride larger than
    // the layout is fine: the extra bytes belong to no element.
    vertexCount = verticesFor(type, primitiveCount);
    const VertexLayout layout = VertexLayout::of(state_.fvf);
    if (!inScene_ || primitiveCount == 0 || vertexCount == 0 || layout.size == 0 || stride < layout.size) {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HResult DeviceBase::drawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                                    std::uint32_t stride) {
    // Worked out before validation because the interceptor gets the vertices first. Ten listed
    // triangles with stride 24 make 30 * 24 = 720 bytes, and the caller's memory must hold that
    // many.
    std::uint32_t vertexCount = verticesFor(type, primitiveCount);
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    const std::span<const std::uint8_t> data =
        vertices == nullptr ? std::span<const std::uint8_t>{}
                            : std::span<const std::uint8_t>{bytes, std::size_t{vertexCount} * stride};
    if (auto result = pass(DeviceOp::DrawPrimitiveUP, {type, primitiveCount, stride}, data)) {
        return *result;
    }
    if (vertices == nullptr || failed(validateDraw(type, primitiveCount, stride, vertexCount))) {
        return D3DERR_INVALIDCALL;
    }
    if (!lost()) {
        drawUser(type, vertexCount, vertices, stride);
    }
    // Runs on a lost device too, so the state left behind does not depend on loss. An indexed draw
    // after this needs setStreamSource again, while the index buffer stays bound.
    state_.streamSource = nullptr;
    state_.streamOffset = 0;
    state_.streamStride = 0;
    return D3D_OK;
}

HResult DeviceBase::validateIndices(std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                    std::uint32_t numVertices, std::uint32_t startIndex,
                                    std::uint32_t indexCount) const {
    const IndexBuffer* indices = state_.indices;
    const VertexBuffer* vertices = state_.streamSource;
    // The stride test also protects the division below from zero.
    if (indices == nullptr || vertices == nullptr || state_.streamStride == 0 || indices->locked() ||
        vertices->locked()) {
        return D3DERR_INVALIDCALL;
    }
    // Only whole vertices count: 1000 bytes from offset 100 with stride 32 hold 28.
    const std::uint64_t available = (vertices->length() - state_.streamOffset) / state_.streamStride;
    // The base may be negative as long as the sum is not: -10 with minIndex 10 starts at vertex 0,
    // while -10 with minIndex 4 gives -6 and is refused. The sign is tested before the cast, which
    // would turn it into a huge number.
    const std::int64_t first = std::int64_t{baseVertexIndex} + minIndex;
    if (first < 0 || static_cast<std::uint64_t>(first) + numVertices > available ||
        (std::uint64_t{startIndex} + indexCount) * indices->indexSize() > indices->length()) {
        return D3DERR_INVALIDCALL;
    }
    // The index range is only the caller's claim, so every index is read, at a cost that grows
    // with the draw. Together with the check above this keeps base plus index inside the stream.
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        std::uint32_t index = 0;
        // Copying 2 or 4 bytes into a zeroed value handles both index sizes on a little-endian
        // machine and needs no alignment.
        std::memcpy(&index, indices->data() + (startIndex + i) * indices->indexSize(), indices->indexSize());
        // Compared before the base is added: minIndex 4 with 4 vertices allows indices 4 to 7.
        if (index < minIndex || index >= std::uint64_t{minIndex} + numVertices) {
            return D3DERR_INVALIDCALL;
        }
    }
    return D3D_OK;
}

HResult DeviceBase::drawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertexIndex,
                                         std::uint32_t minIndex, std::uint32_t numVertices,
                                         std::uint32_t startIndex, std::uint32_t primitiveCount) {
    // A negative base is sign-extended, so -1 is recorded with all 64 bits set and must be read
    // back as signed.
    if (auto result =
            pass(DeviceOp::DrawIndexedPrimitive, {type, static_cast<std::uint64_t>(baseVertexIndex), minIndex,
                                                  numVertices, startIndex, primitiveCount})) {
        return *result;
    }
    std::uint32_t indexCount = 0;
    // The order matters: validateDraw fills in indexCount, which validateIndices then uses, and a
    // failure in the first skips the second.
    if (failed(validateDraw(type, primitiveCount, state_.streamStride, indexCount)) ||
        failed(validateIndices(baseVertexIndex, minIndex, numVertices, startIndex, indexCount))) {
        return D3DERR_INVALIDCALL;
    }
    if (!lost()) {
        drawIndexed(type, baseVertexIndex, startIndex, indexCount);
    }
    return D3D_OK;
}

} // namespace platform::gfx
