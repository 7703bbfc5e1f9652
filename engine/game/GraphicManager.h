#pragma once
// Owner of the graphics device. Creates it for the Window, keeps a cache of the render states it
// has sent so that each goes to the device only when it changes, keeps the registry of
// DeviceLostListeners and runs the lost-device protocol: every listener releases its resources,
// the device is reset once it can be, every listener rebuilds and the cache is sent again.
#include "engine/core/SharedPtr.h"
#include "engine/core/Singleton.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Direct3D.h"

#include <cstdint>
#include <vector>

namespace vx::game {

class DeviceLostListener;
class GraphicDevice;

// The states as last sent to the device, with the values the manager starts from.
struct RenderStateCache {
    bool inScene = false;
    bool lighting = false;
    bool fogEnabled = false;
    bool zEnabled = true;
    std::uint32_t fogColor = 0xFFFFFFFF;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    platform::gfx::Viewport viewport;
    std::uint32_t addressMode = platform::gfx::D3DTADDRESS_BORDER;
    std::uint32_t blendMode = 0;
    std::uint32_t cullMode = platform::gfx::D3DCULL_NONE;
    std::uint32_t ambient = 0;
};

class GraphicManager : public Singleton<GraphicManager> {
public:
    // Called by Window::create: makes the device, reads its capabilities, sends the default states
    // and the viewport. There is no Ex device path on this platform; the flag is accepted as the
    // Window passes it.
    void initialize(bool useDirect3D9Ex, const SharedPtr<platform::gfx::Direct3D>& direct3D);

    SharedPtr<platform::gfx::Device> device() const { return device_; }
    const platform::gfx::Caps& caps() const { return caps_; }
    bool deviceCreated() const { return deviceCreated_; }
    // Set from the loss until a reset succeeds: nothing is drawn and no device objects are made.
    bool deviceLost() const { return deviceLost_; }

    // The frame's graphics object with its 2D and 3D batch.
    SharedPtr<GraphicDevice> createGraphicDevice();

    // Every listener's onLost in registration order; the device counts as lost from here on.
    void onDeviceLost();
    // Reset with fresh present parameters. When the device is lost again it stays lost and the
    // main loop tries again on a later pass; any other failure is fatal. Then every listener's
    // onReset in registration order and the cached states (viewport included) go to the device.
    void resetDevice();

    // BeginScene unless a scene is open; the first batch flush of a frame calls it.
    void beginScene();
    // EndScene when a scene is open.
    void endScene();

    // Cached: each sends only when the value differs from what the device has.
    void setViewport(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
    void setLighting(bool enabled);
    void setFogEnabled(bool enabled);
    void setZEnabled(bool enabled);
    void setFogColor(std::uint32_t color);
    // Both values go when either differs.
    void setFogRange(float start, float end);
    void setCullMode(std::uint32_t cullMode);
    void setAmbient(std::uint32_t color);
    void setAddressMode(std::uint32_t addressMode);
    const RenderStateCache& renderStates() const { return cache_; }

    // 0 alpha blending, 1 additive, 2 premultiplied alpha, 3 multiply; other values are only
    // recorded. Always sends: callers compare with renderStates().blendMode first.
    void setBlendMode(std::uint32_t mode);
    // Stage 0 modulates the texture with the vertex colour.
    void setTexture(platform::gfx::Texture* texture);
    // Stage 0 takes the vertex colour alone.
    void setNoTexture();

    // Default-pool buffers for models (Vertex3D format, 16-bit indices). Not while the device is
    // lost: the resource makes them in its onReset instead.
    SharedPtr<platform::gfx::VertexBuffer> createVertexBuffer(std::uint32_t bytes);
    SharedPtr<platform::gfx::IndexBuffer> createIndexBuffer(std::uint32_t bytes);

    // Point filtering, blending and the alpha test, then the cached states; after creation and
    // after every reset.
    void applyDefaultStates();

    // Listeners register in their constructor and leave in their destructor (every equal entry),
    // never from inside onLost or onReset.
    void addDeviceLostListener(DeviceLostListener* listener);
    void removeDeviceLostListener(DeviceLostListener* listener);

private:
    friend Singleton<GraphicManager>;
    GraphicManager();
    ~GraphicManager();

    void createDevice(platform::gfx::Direct3D& direct3D);
    platform::gfx::Device* tryCreateDevice(platform::gfx::Direct3D& direct3D, std::uint32_t behaviorFlags,
                                           platform::gfx::PresentParameters& parameters);
    void sendViewport();
    void sendAlphaTest();
    void setRenderState(platform::gfx::RenderState state, std::uint32_t value);
    void setStageStates(std::uint32_t argument, std::uint32_t operation, bool modulate);
    template <class Call>
    void notifyListeners(Call call);

    SharedPtr<platform::gfx::Device> device_;
    platform::gfx::Caps caps_;
    RenderStateCache cache_;
    bool deviceCreated_ = false;
    // Skips the hardware vertex-processing attempt; nothing in this program sets it.
    bool softwareVertexProcessing_ = false;
    bool deviceLost_ = false;
    std::vector<DeviceLostListener*> listeners_;
    bool notifying_ = false;
};

} // namespace vx::game
