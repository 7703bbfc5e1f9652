#pragma once
// The device over OpenGL 3.3. When the window's drawable has the back buffer's size (and its
// framebuffer the back buffer's format) a frame draws straight into the window and Present only
// swaps; otherwise the back buffer is a framebuffer object of the present-parameter size that
// Present blits into the window before swapping. Each frame picks its way at its first clear or
// draw. The context is made robust when the driver allows, so a real context reset turns into a
// lost device; Reset then makes a new context.
#include "platform/gfx/DeviceBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

class GLBackBuffer;
class GLPipeline;
class GLTexture;
class SdlWindow;

class GLDevice final : public DeviceBase {
public:
    // D3DERR_NOTAVAILABLE when the context or GL 3.3 is missing, D3DERR_INVALIDCALL for parameters
    // the device does not support.
    static HResult create(SdlWindow& window, PresentParameters& parameters, GLDevice** device);

    bool swapIntervalAccepted() const override { return swapIntervalAccepted_; }
    void shareUserVertices(const void* vertices, std::uint32_t bytes) override;
    // glFlush when something was drawn since the last one.
    void submitDrawn() override;
    HResult readBackBuffer(std::vector<std::uint32_t>& pixels) override;

    void makeCurrent();
    bool robust() const { return robust_; }
    // A texture was made, filled or deleted: unit 0's binding is no longer what the pipeline sent.
    void textureBindingChanged();

    // Test hooks: make a new context on every Reset, as a real context loss does; keep a copy of
    // what each Present put into the window (its drawable size, top row first).
    void setRecreateContextOnReset(bool recreate) { recreateContextOnReset_ = recreate; }
    void setCapturePresent(bool capture) { capturePresent_ = capture; }
    const std::vector<std::uint32_t>& presentedPixels() const { return presented_; }
    int presentedWidth() const { return presentedWidth_; }
    int presentedHeight() const { return presentedHeight_; }
    // Depth clears that reached GL (a clear to the far plane of an untouched depth buffer does not).
    std::uint32_t depthClearsIssued() const { return depthClearsIssued_; }
    // Draw calls that reached GL, and the glFlush calls of submitDrawn.
    std::uint64_t drawsIssued() const { return drawsIssued_; }
    std::uint64_t flushesIssued() const { return flushesIssued_; }
    // Test hooks: draw everything with the general program (false), to compare the specialised
    // ones with it; whether the last draw used the general program.
    void setSpecialisedPrograms(bool allowed) { specialisedPrograms_ = allowed; }
    bool lastDrawUsedGeneralProgram() const;
    // Test hooks: draw every frame through the framebuffer object (false), to compare the window's
    // own framebuffer with it; whether the current frame draws into the window.
    void setDrawIntoWindow(bool allowed) { drawIntoWindowAllowed_ = allowed; }
    bool drawsIntoWindow() const { return frameInWindow_; }

protected:
    HResult presentFrame() override;
    bool backendLost() override;
    HResult resetBackend(const PresentParameters& parameters) override;
    void clearTargets(std::uint32_t flags, std::uint32_t color, float z) override;
    void drawUser(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                  std::uint32_t stride) override;
    void drawIndexed(PrimitiveType type, std::int32_t baseVertexIndex, std::uint32_t startIndex,
                     std::uint32_t indexCount) override;
    Texture* makeTexture(const TextureDesc& desc) override;
    VertexBuffer* makeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                   Pool pool) override;
    IndexBuffer* makeIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format,
                                 Pool pool) override;

private:
    GLDevice(SdlWindow& window, const PresentParameters& parameters, const Caps& caps);
    ~GLDevice() override;

    bool createContext();
    void destroyContext();
    bool createTargets(const PresentParameters& parameters);
    // Binds the frame's target, choosing it at the frame's first clear or draw.
    void bindFrameTarget();
    // The window's framebuffer shows the back buffer 1:1 and can stand in for it.
    bool windowTakesBackBuffer() const;
    void blitBackBuffer(int drawableWidth, int drawableHeight);
    void applySwapInterval(const PresentParameters& parameters);
    // depthUntouched: the draw cannot change the depth buffer, so GL need not test it.
    // smallestVertexAlpha: of the draw's vertex colours (255 without colours).
    void prepareDraw(bool depthUntouched, std::uint32_t smallestVertexAlpha);
    // The alpha test cannot discard a fragment that would change the target.
    bool alphaTestIdle(const GLTexture* texture, std::uint32_t smallestVertexAlpha) const;
    // Index in the stream buffer of the first of these vertices, uploading them (or the shared
    // bytes that hold them) first.
    std::uint32_t streamVertices(const void* vertices, std::uint32_t vertexCount, std::uint32_t stride);
    // Depth tests are on with writes into an existing depth buffer.
    bool writesDepth() const;
    static Caps queryCaps();

    SdlWindow& sdlWindow_;
    void* context_ = nullptr;
    std::unique_ptr<GLPipeline> pipeline_;
    std::unique_ptr<GLBackBuffer> backBuffer_;
    // The window's framebuffer has the back buffer's format and the clip origin can be turned.
    bool windowFramebufferFits_ = false;
    bool drawIntoWindowAllowed_ = true;
    bool frameTargetChosen_ = false;
    bool frameInWindow_ = false;
    bool robust_ = false;
    bool contextReset_ = false;
    bool swapIntervalAccepted_ = false;
    bool recreateContextOnReset_ = false;
    bool capturePresent_ = false;
    struct SharedVertices {
        const std::uint8_t* data = nullptr;
        std::uint32_t bytes = 0;
        std::uint32_t stride = 0; // of the upload; 0 before it
        std::uint32_t first = 0;
    };
    SharedVertices shared_;
    // The depth buffer holds the far plane (1.0) everywhere.
    bool depthClean_ = true;
    std::uint32_t depthClearsIssued_ = 0;
    std::uint64_t drawsIssued_ = 0;
    std::uint64_t drawsSubmitted_ = 0;
    std::uint64_t flushesIssued_ = 0;
    bool specialisedPrograms_ = true;
    std::vector<std::uint32_t> presented_;
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
};

} // namespace platform::gfx
