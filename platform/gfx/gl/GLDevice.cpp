#include "platform/gfx/gl/GLDevice.h"

#include "platform/gfx/gl/DriverAllocations.h"
#include "platform/gfx/gl/GLBackBuffer.h"
#include "platform/gfx/gl/GLPipeline.h"
#include "platform/gfx/gl/GLResources.h"
#include "platform/gfx/gl/PresentRect.h"
#include "platform/gfx/gl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>

namespace platform::gfx {
namespace {

// Asks for a context that reports resets and loses itself on one; plain when refused.
SDL_GLContext makeContext(SDL_Window* window) {
    const DriverAllocations driver;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
    return context != nullptr ? context : SDL_GL_CreateContext(window);
}

bool hasRobustness() {
    GLint flags = 0;
    GLint strategy = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glGetIntegerv(GL_RESET_NOTIFICATION_STRATEGY, &strategy);
    const bool query = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_KHR_robustness");
    return query && (flags & GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT) != 0 && strategy == GL_LOSE_CONTEXT_ON_RESET;
}

// Clip depth 0..w as in Direct3D, when the context can do it.
bool useZeroToOneDepth() {
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
        return false;
    }
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    return true;
}

} // namespace

GLDevice::GLDevice(SdlWindow& window, const PresentParameters& parameters, const Caps& caps)
    : DeviceBase(window, parameters, caps), sdlWindow_(window) {}

GLDevice::~GLDevice() {
    if (context_ != nullptr) {
        makeCurrent();
        destroyContext();
    }
}

HResult GLDevice::create(SdlWindow& window, PresentParameters& parameters, GLDevice** device) {
    *device = nullptr;
    if (!completeParameters(parameters, window)) {
        return D3DERR_INVALIDCALL;
    }
    auto* created = new GLDevice(window, parameters, Caps{});
    if (!created->createContext()) {
        created->release();
        return D3DERR_NOTAVAILABLE;
    }
    created->overrideCaps(queryCaps());
    if (!created->createTargets(parameters)) {
        created->release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *device = created;
    return D3D_OK;
}

Caps GLDevice::queryCaps() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    Caps caps;
    caps.maxTextureWidth = static_cast<std::uint32_t>(size);
    caps.maxTextureHeight = static_cast<std::uint32_t>(size);
    return caps;
}

bool GLDevice::createContext() {
    context_ = makeContext(sdlWindow_.handle());
    if (context_ == nullptr) {
        return false;
    }
    SDL_GL_MakeCurrent(sdlWindow_.handle(), context_);
    if (epoxy_gl_version() < 33) {
        destroyContext();
        return false;
    }
    robust_ = hasRobustness();
    pipeline_ = std::make_unique<GLPipeline>(useZeroToOneDepth());
    if (!pipeline_->valid()) {
        destroyContext();
        return false;
    }
    return true;
}

void GLDevice::destroyContext() {
    pipeline_.reset();
    backBuffer_.reset();
    SDL_GL_MakeCurrent(sdlWindow_.handle(), nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

void GLDevice::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) {
        SDL_GL_MakeCurrent(sdlWindow_.handle(), context_);
    }
}

bool GLDevice::createTargets(const PresentParameters& parameters) {
    backBuffer_ = std::make_unique<GLBackBuffer>(parameters.backBufferWidth, parameters.backBufferHeight,
                                                 parameters.enableAutoDepthStencil);
    applySwapInterval(parameters);
    return backBuffer_->complete();
}

void GLDevice::applySwapInterval(const PresentParameters& parameters) {
    const int interval = parameters.presentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
    swapIntervalAccepted_ = SDL_GL_SetSwapInterval(interval) == 0;
}

bool GLDevice::backendLost() {
    if (!robust_) {
        return false;
    }
    makeCurrent();
    if (glGetGraphicsResetStatus() != GL_NO_ERROR) {
        contextReset_ = true;
        return true;
    }
    return false;
}

HResult GLDevice::resetBackend(const PresentParameters& parameters) {
    makeCurrent();
    if (contextReset_ || recreateContextOnReset_) {
        destroyContext();
        if (!createContext()) {
            return D3DERR_DRIVERINTERNALERROR;
        }
        contextReset_ = false;
    }
    backBuffer_.reset();
    return createTargets(parameters) ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HResult GLDevice::presentFrame() {
    makeCurrent();
    int width = 0, height = 0;
    sdlWindow_.drawableSize(width, height);
    const PresentParameters& parameters = presentParameters();
    const PresentRect target = presentRect(parameters.windowed, parameters.backBufferWidth,
                                           parameters.backBufferHeight, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const DriverAllocations driver;
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->framebuffer());
    // The back buffer's top row goes to the top of the window, whose rows GL counts from the bottom.
    const int top = height - target.y;
    glBlitFramebuffer(0, 0, static_cast<GLint>(backBuffer_->width()),
                      static_cast<GLint>(backBuffer_->height()), target.x, top, target.x + target.width,
                      top - target.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (capturePresent_) {
        readFramebuffer(0, RowOrder::bottomFirst, width, height, presented_);
        presentedWidth_ = width;
        presentedHeight_ = height;
    }
    SDL_GL_SwapWindow(sdlWindow_.handle());
    return D3D_OK;
}

void GLDevice::clearTargets(std::uint32_t flags, std::uint32_t color, float z) {
    makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_->framebuffer());
    // Direct3D clears the viewport only, whatever the write masks say (rows run top down here).
    const Viewport& viewport = state().viewport;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
              static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; };
    glClearColor(channel(16), channel(8), channel(0), channel(24));
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    GLbitfield mask = 0;
    mask |= (flags & D3DCLEAR_TARGET) != 0 ? GL_COLOR_BUFFER_BIT : 0;
    mask |= (flags & D3DCLEAR_ZBUFFER) != 0 ? GL_DEPTH_BUFFER_BIT : 0;
    const DriverAllocations driver;
    glClear(mask);
}

void GLDevice::prepareDraw() {
    makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_->framebuffer());
    const auto* texture = static_cast<const GLTexture*>(state().textures[0]);
    pipeline_->prepare(state(), texture == nullptr ? 0 : texture->name(), backBuffer_->width(),
                       backBuffer_->height());
}

void GLDevice::drawUser(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                        std::uint32_t stride) {
    prepareDraw();
    pipeline_->drawArrays(type, vertexCount, vertices, stride);
}

void GLDevice::drawIndexed(PrimitiveType type, std::int32_t baseVertexIndex, std::uint32_t startIndex,
                           std::uint32_t indexCount) {
    prepareDraw();
    const auto* vertices = static_cast<const GLVertexBuffer*>(state().streamSource);
    const auto* indices = static_cast<const GLIndexBuffer*>(state().indices);
    pipeline_->drawElements(type, baseVertexIndex, startIndex, indexCount, vertices->name(),
                            state().streamOffset, state().streamStride, indices->name(),
                            indices->indexSize());
}

HResult GLDevice::readBackBuffer(std::vector<std::uint32_t>& pixels) {
    makeCurrent();
    readFramebuffer(backBuffer_->framebuffer(), RowOrder::topFirst, static_cast<int>(backBuffer_->width()),
                    static_cast<int>(backBuffer_->height()), pixels);
    return D3D_OK;
}

Texture* GLDevice::makeTexture(const TextureDesc& desc) {
    return desc.pool == D3DPOOL_DEFAULT ? new GLTexture(*this, desc) : DeviceBase::makeTexture(desc);
}

VertexBuffer* GLDevice::makeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                         Pool pool) {
    return new GLVertexBuffer(*this, length, usage, fvf, pool);
}

IndexBuffer* GLDevice::makeIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool) {
    return new GLIndexBuffer(*this, length, usage, format, pool);
}

} // namespace platform::gfx
