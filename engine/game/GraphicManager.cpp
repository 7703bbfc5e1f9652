/*
 * Creates the Direct3D 9 device, filters state changes through cache_ and carries the device
 * through loss and reset. The cached setters compare a value with the cache, store it and send it,
 * while applyDefaultStates sends the cached values without comparing, which brings a new or reset
 * device back in line. After onDeviceLost, resetDevice is called until a reset succeeds, and both
 * walk the same listener list. The scene flag lives in the cache too, so that batches can ask for
 * a scene repeatedly and one BeginScene is sent.
 */
#include "engine/game/GraphicManager.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/MakeShared.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/DeviceObject.h"
#include "engine/game/FrameBlockAllocator.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/Vertex3D.h"
#include "engine/game/Window.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace vx::game {

using namespace platform::gfx;

namespace {

// The test is greater-or-equal, so an alpha of 16 out of 255 is drawn and 15 is dropped.
constexpr std::uint32_t alphaReference = 16;

struct BlendFactors {
    Blend source;
    Blend destination;
};

// Indexed by the mode number given to setBlendMode, so the order of the rows is part of the
// interface. In the multiply row the result is source x 0 + destination x source colour: white
// leaves the target unchanged and black makes it black.
constexpr BlendFactors blendModes[] = {
    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}, // alpha blending
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE},         // additive
    {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},      // premultiplied alpha
    {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},        // multiply
};

} // namespace

GraphicManager::GraphicManager() {
    // The Window is made first so that it outlives the device.
    Window::instance();
}

GraphicManager::~GraphicManager() = default;

void GraphicManager::initialize(bool /*useDirect3D9Ex*/, const SharedPtr<Direct3D>& direct3D) {
    assert(!deviceCreated_ && direct3D);
    createDevice(*direct3D);
    deviceCreated_ = true;
}

Device* GraphicManager::tryCreateDevice(Direct3D& direct3D, std::uint32_t behaviorFlags,
                                        PresentParameters& parameters) {
    // Failure comes back as null instead of ending the program, which lets createDevice try the
    // other kind of vertex processing.
    Device* device = nullptr;
    if (failed(direct3D.createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, parameters.deviceWindow,
                                     behaviorFlags, parameters, &device))) {
        return nullptr;
    }
    return device;
}

void GraphicManager::createDevice(Direct3D& direct3D) {
    PresentParameters parameters = Window::instance().presentParameters();
    Device* device = nullptr;
    if (!softwareVertexProcessing_) {
        device = tryCreateDevice(direct3D, D3DCREATE_HARDWARE_VERTEXPROCESSING, parameters);
    }
    if (device == nullptr) {
        // Device creation can write to the parameters it is given, so the second attempt starts
        // from a fresh set. With softwareVertexProcessing_ set, this is the first attempt.
        parameters = Window::instance().presentParameters();
        device = tryCreateDevice(direct3D, D3DCREATE_SOFTWARE_VERTEXPROCESSING, parameters);
    }
    if (device == nullptr) {
        fatalError(u"グラフィックデバイスが取得できませんでした。");
    }
    device_ = adoptDeviceObject(device);
    if (failed(device_->getDeviceCaps(caps_))) {
        fatalError(u"グラフィックデバイス情報の取得に失敗しました。");
    }
    const Window& window = Window::instance();
    // The whole back buffer is the starting value that later setViewport calls are compared with.
    cache_.viewport = Viewport{0, 0, window.backBufferWidth(), window.backBufferHeight(), 0.0f, 1.0f};
    applyDefaultStates();
    // The cache and the device agree from the start.
    sendViewport();
}

SharedPtr<GraphicDevice> GraphicManager::createGraphicDevice() {
    // Two full batches: the general heap, not the framework's pools, reusing the last frame's block.
    return makeShared<GraphicDevice, 0, FrameBlockAllocator>(*this);
}

// ---- lost-device protocol ---------------------------------------------------------------------------

template <class Call>
void GraphicManager::notifyListeners(Call call) {
    // While this is set, adding or removing a listener asserts: either would change the vector
    // under the loop and could invalidate its iterators.
    notifying_ = true;
    for (DeviceLostListener* listener : listeners_) {
        call(*listener);
    }
    notifying_ = false;
}

void GraphicManager::onDeviceLost() {
    notifyListeners([](DeviceLostListener& listener) { listener.onLost(); });
    // Raised after the walk, so deviceLost() still answers false to a listener inside its first
    // onLost.
    deviceLost_ = true;
}

void GraphicManager::resetDevice() {
    assert(device_);
    PresentParameters parameters = Window::instance().presentParameters();
    const HResult result = device_->reset(parameters);
    // Still lost: deviceLost_ stays true and no onReset runs, so the listeners remain without
    // their resources until a later call succeeds.
    if (result == D3DERR_DEVICELOST) {
        return;
    }
    if (failed(result)) {
        fatalError(u"デバイスの復帰に失敗しました。");
    }
    // Cleared before the listeners run, so that they may make their device objects again.
    deviceLost_ = false;
    notifyListeners([](DeviceLostListener& listener) { listener.onReset(); });
    // A reset puts render and sampler states back to the Direct3D defaults while cache_ keeps its
    // values. Without this call the setters would skip values that the device no longer has.
    // States a listener set in its onReset are in the cache and go out again here.
    applyDefaultStates();
    // A reset puts the device's viewport back to the whole back buffer.
    sendViewport();
}

void GraphicManager::addDeviceLostListener(DeviceLostListener* listener) {
    assert(!notifying_);
    listeners_.push_back(listener);
}

void GraphicManager::removeDeviceLostListener(DeviceLostListener* listener) {
    assert(!notifying_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// ---- scene ---------------------------------------------------------------------------------------------

void GraphicManager::beginScene() {
    // Direct3D refuses a BeginScene inside an open scene, so a repeated call has to stop here.
    if (cache_.inScene) {
        return;
    }
    if (failed(device_->beginScene())) {
        fatalError(u"BeginScene関数に失敗しました。");
    }
    cache_.inScene = true;
}

void GraphicManager::endScene() {
    // A frame that flushed nothing has no open scene, yet the GraphicDevice destructor calls this
    // all the same.
    if (!cache_.inScene) {
        return;
    }
    if (failed(device_->endScene())) {
        fatalError(u"EndScene関数に失敗しました。");
    }
    cache_.inScene = false;
}

// ---- states --------------------------------------------------------------------------------------------

void GraphicManager::setRenderState(RenderState state, std::uint32_t value) {
    device_->setRenderState(state, value);
}

void GraphicManager::sendViewport() {
    device_->setViewport(cache_.viewport);
}

void GraphicManager::setViewport(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                 std::uint32_t height) {
    const Viewport& cached = cache_.viewport;
    // The depth range is left out of the comparison because the viewports stored here all use 0 to
    // 1.
    if (cached.x == x && cached.y == y && cached.width == width && cached.height == height) {
        return;
    }
    cache_.viewport = Viewport{x, y, width, height, 0.0f, 1.0f};
    sendViewport();
}

void GraphicManager::setLighting(bool enabled) {
    if (cache_.lighting != enabled) {
        cache_.lighting = enabled;
        // The bool converts to 1 or 0, the form in which Direct3D takes its on and off states.
        setRenderState(D3DRS_LIGHTING, enabled);
    }
}

void GraphicManager::setFogEnabled(bool enabled) {
    if (cache_.fogEnabled != enabled) {
        cache_.fogEnabled = enabled;
        setRenderState(D3DRS_FOGENABLE, enabled);
    }
}

void GraphicManager::setZEnabled(bool enabled) {
    if (cache_.zEnabled != enabled) {
        cache_.zEnabled = enabled;
        setRenderState(D3DRS_ZENABLE, enabled ? D3DZB_TRUE : D3DZB_FALSE);
    }
}

void GraphicManager::setFogColor(std::uint32_t color) {
    if (cache_.fogColor != color) {
        cache_.fogColor = color;
        setRenderState(D3DRS_FOGCOLOR, color);
    }
}

void GraphicManager::setFogRange(float start, float end) {
    if (cache_.fogStart != start || cache_.fogEnd != end) {
        cache_.fogStart = start;
        cache_.fogEnd = end;
        // Render states travel as 32-bit integers, so the float's bit pattern is sent and not a
        // converted number: 1.0f goes out as 0x3F800000.
        setRenderState(D3DRS_FOGSTART, floatBits(start));
        setRenderState(D3DRS_FOGEND, floatBits(end));
    }
}

void GraphicManager::setCullMode(std::uint32_t cullMode) {
    if (cache_.cullMode != cullMode) {
        cache_.cullMode = cullMode;
        setRenderState(D3DRS_CULLMODE, cullMode);
    }
}

void GraphicManager::setAmbient(std::uint32_t color) {
    if (cache_.ambient != color) {
        cache_.ambient = color;
        setRenderState(D3DRS_AMBIENT, color);
    }
}

void GraphicManager::setAddressMode(std::uint32_t addressMode) {
    if (cache_.addressMode != addressMode) {
        cache_.addressMode = addressMode;
        // Both texture axes get the same mode, so one cached value describes them.
        device_->setSamplerState(0, D3DSAMP_ADDRESSU, addressMode);
        device_->setSamplerState(0, D3DSAMP_ADDRESSV, addressMode);
    }
}

void GraphicManager::setBlendMode(std::uint32_t mode) {
    // Recorded before the range check, so a mode of 4 or more shows up in renderStates() while the
    // device keeps its present factors.
    cache_.blendMode = mode;
    if (mode >= std::size(blendModes)) {
        return;
    }
    setRenderState(D3DRS_SRCBLEND, blendModes[mode].source);
    setRenderState(D3DRS_DESTBLEND, blendModes[mode].destination);
}

// Sets the colour and alpha channels of stage 0 alike. With modulate, the second argument is the
// vertex colour, giving texture x diffuse; without it the operation reads just its first argument,
// so the second is left as it was.
void GraphicManager::setStageStates(std::uint32_t argument, std::uint32_t operation, bool modulate) {
    bool ok = true;
    for (const auto& [argumentState, operationState, secondState] :
         {std::tuple{D3DTSS_COLORARG1, D3DTSS_COLOROP, D3DTSS_COLORARG2},
          std::tuple{D3DTSS_ALPHAARG1, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG2}}) {
        // Once a call has failed, the && skips the remaining device calls, and the single check
        // after the loop reports it.
        ok = ok && succeeded(device_->setTextureStageState(0, argumentState, argument));
        ok = ok && succeeded(device_->setTextureStageState(0, operationState, operation));
        ok = ok && (!modulate || succeeded(device_->setTextureStageState(0, secondState, D3DTA_DIFFUSE)));
    }
    if (!ok) {
        fatalError(u"テクスチャの設定に失敗しました。");
    }
}

void GraphicManager::setTexture(platform::gfx::Texture* texture) {
    if (failed(device_->setTexture(0, texture))) {
        fatalError(u"テクスチャの設定に失敗しました。");
    }
    // Sent with each texture, without a cache, so that the first textured draw after setNoTexture
    // modulates again.
    setStageStates(D3DTA_TEXTURE, D3DTOP_MODULATE, true);
}

void GraphicManager::setNoTexture() {
    if (failed(device_->setTexture(0, nullptr))) {
        fatalError(u"テクスチャの設定に失敗しました。");
    }
    // SELECTARG1 passes its first argument through unchanged, here the interpolated vertex colour.
    setStageStates(D3DTA_DIFFUSE, D3DTOP_SELECTARG1, false);
}

void GraphicManager::sendAlphaTest() {
    // Reads caps_, so createDevice has to fetch the capabilities before it applies the default
    // states. Without the greater-or-equal comparison, no alpha test state is sent.
    if ((caps_.alphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL) == 0) {
        return;
    }
    setRenderState(D3DRS_ALPHATESTENABLE, 1);
    setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    setRenderState(D3DRS_ALPHAREF, alphaReference);
}

// Sends directly instead of through the cached setters, which would find each value equal to the
// cache and send nothing. The viewport is not part of this; createDevice and resetDevice send it
// right afterwards.
void GraphicManager::applyDefaultStates() {
    for (SamplerState filter : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER}) {
        device_->setSamplerState(0, filter, D3DTEXF_POINT);
    }
    setRenderState(D3DRS_ALPHABLENDENABLE, 1);
    sendAlphaTest();
    device_->setSamplerState(0, D3DSAMP_ADDRESSU, cache_.addressMode);
    device_->setSamplerState(0, D3DSAMP_ADDRESSV, cache_.addressMode);
    setRenderState(D3DRS_CULLMODE, cache_.cullMode);
    setRenderState(D3DRS_LIGHTING, cache_.lighting);
    setRenderState(D3DRS_AMBIENT, cache_.ambient);
    setRenderState(D3DRS_FOGENABLE, cache_.fogEnabled);
    // Has no cache entry because no setter changes it; linear fog is the mode that uses the start
    // and end distances.
    setRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    setRenderState(D3DRS_FOGCOLOR, cache_.fogColor);
    setRenderState(D3DRS_FOGSTART, floatBits(cache_.fogStart));
    setRenderState(D3DRS_FOGEND, floatBits(cache_.fogEnd));
    setRenderState(D3DRS_ZENABLE, cache_.zEnabled ? D3DZB_TRUE : D3DZB_FALSE);
    // Usable here because setBlendMode sends without comparing with the cache.
    setBlendMode(cache_.blendMode);
}

// ---- buffers -------------------------------------------------------------------------------------------

namespace {

// A buffer the creation call made, or the fatal failure.
template <class Buffer, class Create>
SharedPtr<Buffer> createBuffer(Create create, const char16_t* failure) {
    Buffer* buffer = nullptr;
    // A success code with a null pointer counts as a failure too.
    if (failed(create(&buffer)) || buffer == nullptr) {
        fatalError(failure);
    }
    return adoptDeviceObject(buffer);
}

} // namespace

SharedPtr<VertexBuffer> GraphicManager::createVertexBuffer(std::uint32_t bytes) {
    // Default-pool resources must be released before a reset and made again after it. In onReset
    // this holds, as resetDevice clears deviceLost_ before it calls the listeners.
    assert(!deviceLost_);
    return createBuffer<VertexBuffer>(
        [&](VertexBuffer** buffer) {
            return device_->createVertexBuffer(bytes, 0, Vertex3D::fvf, D3DPOOL_DEFAULT, buffer);
        },
        u"頂点バッファの作成に失敗しました。");
}

SharedPtr<IndexBuffer> GraphicManager::createIndexBuffer(std::uint32_t bytes) {
    assert(!deviceLost_);
    return createBuffer<IndexBuffer>(
        [&](IndexBuffer** buffer) {
            // The size is in bytes, not indices: at 16 bits each, 300 indices need 600.
            return device_->createIndexBuffer(bytes, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, buffer);
        },
        u"インデックスバッファの作成に失敗しました。");
}

} // namespace vx::game
