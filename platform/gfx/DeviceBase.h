#pragma once
// What both backends share: argument checks, the state store with its defaults, scene and
// resource bookkeeping, the strict Reset, and the lost-device state machine fed by three causes
// (a backend loss such as a GL context reset, focus loss or minimising in full screen, and the
// injected loss of tests). Backends supply drawing, clearing, presenting and resetting.
#include "platform/gfx/Device.h"
#include "platform/gfx/DeviceCall.h"
#include "platform/gfx/DeviceState.h"
#include "platform/gfx/Window.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace platform::gfx {

class DeviceBase : public Device {
public:
    HResult testCooperativeLevel() override;
    HResult reset(PresentParameters& parameters) override;
    HResult present() override;
    HResult clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) override;
    HResult beginScene() override;
    HResult endScene() override;
    HResult getDeviceCaps(Caps& caps) override;
    HResult getRasterStatus(std::uint32_t swapChain, RasterStatus& status) override;

    HResult setRenderState(RenderState state, std::uint32_t value) override;
    HResult getRenderState(RenderState state, std::uint32_t& value) override;
    HResult setSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) override;
    HResult getSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t& value) override;
    HResult setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
    HResult getTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t& value) override;
    HResult setTransform(TransformState state, const glm::mat4& matrix) override;
    HResult getTransform(TransformState state, glm::mat4& matrix) override;
    HResult setViewport(const Viewport& viewport) override;
    HResult getViewport(Viewport& viewport) override;
    HResult setMaterial(const Material& material) override;
    HResult setLight(std::uint32_t index, const Light& light) override;
    HResult lightEnable(std::uint32_t index, bool enable) override;
    HResult setFVF(std::uint32_t fvf) override;
    HResult getFVF(std::uint32_t& fvf) override;

    HResult createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                          std::uint32_t usage, Format format, Pool pool, Texture** texture) override;
    HResult createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, Pool pool,
                               VertexBuffer** buffer) override;
    HResult createIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool,
                              IndexBuffer** buffer) override;
    HResult updateTexture(Texture* source, Texture* destination) override;
    HResult setTexture(std::uint32_t stage, Texture* texture) override;
    HResult getTexture(std::uint32_t stage, Texture** texture) override;
    HResult setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                            std::uint32_t stride) override;
    HResult setIndices(IndexBuffer* buffer) override;

    HResult drawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override;
    HResult drawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                 std::uint32_t numVertices, std::uint32_t startIndex,
                                 std::uint32_t primitiveCount) override;
    void shareUserVertices(const void* /*vertices*/, std::uint32_t /*bytes*/) override {}
    void submitDrawn() override {}

    const PresentParameters& presentParameters() const override { return parameters_; }
    bool swapIntervalAccepted() const override { return false; }
    HResult readBackBuffer(std::vector<std::uint32_t>& pixels) override;
    void injectLoss(std::uint32_t passes) override;

    const DeviceState& state() const { return state_; }
    bool inScene() const { return inScene_; }
    std::uint32_t liveDefaultPoolResources() const { return liveDefaultPool_; }
    // Test hook: capabilities reported from now on (POW2 / SQUAREONLY textures, no GREATEREQUAL).
    void overrideCaps(const Caps& caps) { caps_ = caps; }

    // Fills in a zero back-buffer size (the client size) and checks what the device supports:
    // one X8R8G8B8 back buffer, no multisampling, no depth or D16. Shared by creation and reset.
    static bool completeParameters(PresentParameters& parameters, const Window& window);

    // Every call passes here before it runs; a result stops it (scripted answers of tests).
    virtual std::optional<HResult> intercept(const DeviceCall& /*call*/) { return std::nullopt; }
    // Resource bookkeeping.
    std::uint32_t resourceCreated(Pool pool);
    void resourceDestroyed(const Resource& resource);

protected:
    DeviceBase(Window& window, const PresentParameters& parameters, const Caps& caps);

    Window& window() const { return *window_; }
    bool lost() const { return condition_ != Condition::operational; }

    virtual HResult presentFrame() = 0;
    // A loss the backend detected itself (a GL context reset); true until the backend recovered.
    virtual bool backendLost() { return false; }
    virtual HResult resetBackend(const PresentParameters& parameters) = 0;
    virtual void clearTargets(std::uint32_t flags, std::uint32_t color, float z) = 0;
    virtual void drawUser(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                          std::uint32_t stride) = 0;
    virtual void drawIndexed(PrimitiveType type, std::int32_t baseVertexIndex, std::uint32_t startIndex,
                             std::uint32_t indexCount) = 0;
    virtual Texture* makeTexture(const TextureDesc& desc);
    virtual VertexBuffer* makeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                           Pool pool);
    virtual IndexBuffer* makeIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool);

private:
    enum class Condition { operational, lost, notReset };

    std::optional<HResult> pass(DeviceOp op, std::initializer_list<std::uint64_t> args,
                                std::span<const std::uint8_t> data = {});
    bool exclusiveModeLost(const PresentParameters& parameters) const;
    bool lossCauseActive(const PresentParameters& parameters);
    HResult validateDraw(PrimitiveType type, std::uint32_t primitiveCount, std::uint32_t stride,
                         std::uint32_t& vertexCount) const;
    HResult validateIndices(std::int32_t baseVertexIndex, std::uint32_t minIndex, std::uint32_t numVertices,
                            std::uint32_t startIndex, std::uint32_t indexCount) const;

    Ref<Window> window_;
    PresentParameters parameters_;
    Caps caps_;
    DeviceState state_;
    Condition condition_ = Condition::operational;
    std::uint32_t injectedPasses_ = 0;
    bool inScene_ = false;
    std::uint32_t liveDefaultPool_ = 0;
    std::uint32_t nextResourceId_ = 1;
};

} // namespace platform::gfx
