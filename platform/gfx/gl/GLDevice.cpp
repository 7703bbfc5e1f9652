/*
 * Carries out the device's drawing on OpenGL 3.3 or later in an SDL window. Creation makes a
 * context, then the pipeline, then the back buffer; draws and clears pick the frame's target once
 * and go through the pipeline, and presenting copies the back buffer to the window unless the
 * frame was drawn there directly. Two pieces of shared state need care: depthClean_, which says
 * that the depth buffer holds the far plane everywhere, and the pipeline's cached GL state, which
 * must be forgotten whenever GL is changed behind it. A lost context is noticed in backendLost and
 * replaced in resetBackend.
 */
#include "platform/gfx/gl/GLDevice.h"

#include "platform/gfx/gl/DriverAllocations.h"
#include "platform/gfx/gl/GLBackBuffer.h"
#include "platform/gfx/gl/GLPipeline.h"
#include "platform/gfx/gl/GLResources.h"
#include "platform/gfx/gl/PresentRect.h"
#include "platform/gfx/gl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <malloc.h>
#include <utility>

namespace platform::gfx {
namespace {

// Asks for a context that reports resets and loses itself on one; plain when refused.
SDL_GLContext makeContext(SDL_Window* window) {
    const DriverAllocations driver;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // SDL keeps these attributes for later contexts too. They are put back before the fallback
    // below, so that the second attempt really asks for a plain context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
    return context != nullptr ? context : SDL_GL_CreateContext(window);
}

// Asks the context what it got, since a context can be created without the requested attributes
// having taken effect. All three must hold: the query function exists, access is robust, and a
// reset loses the context.
bool hasRobustness() {
    GLint flags = 0;
    GLint strategy = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glGetIntegerv(GL_RESET_NOTIFICATION_STRATEGY, &strategy);
    const bool query = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_KHR_robustness");
    return query && (flags & GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT) != 0 && strategy == GL_LOSE_CONTEXT_ON_RESET;
}

// A software rasteriser allocates its scene memory for every frame and frees it after; returned to
// the system each time, it comes back as fresh pages to fault in and clear on the next frame. The
// process keeps that much freed heap instead.
void keepFreedHeapForTheDriver() {
    // 64 << 20 is 67,108,864 bytes, or 64 MiB. The setting is for the whole process, not just the
    // driver, and setting it again for another device changes nothing.
    constexpr int keptBytes = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, keptBytes);
}

// Clip depth 0..w as in Direct3D, when the context can do it.
bool useZeroToOneDepth() {
    // The call is core from 4.5 on; an older context needs the extension. On false the clip range
    // stays at GL's default of -w..w, and the pipeline is told so.
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
        return false;
    }
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    return true;
}

// The window's framebuffer holds what the back buffer does: eight bits a colour channel, a 16-bit
// depth buffer, one sample.
bool windowFramebufferLikeBackBuffer() {
    // The queries below describe whichever framebuffer is bound, so the window's must be bound
    // first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto value = [](GLenum attachment, GLenum property) {
        GLint result = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, property, &result);
        return result;
    };
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const bool colour = value(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                        value(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
                        value(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8;
    // The type is asked first because asking for the size of an absent attachment is a GL error.
    const bool depth = value(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
                       value(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 16;
    return sampleBuffers == 0 && colour && depth;
}

} // namespace

// Makes no GL call, as there is no context yet; createContext and createTargets must follow before
// any drawing.
GLDevice::GLDevice(SdlWindow& window, const PresentParameters& parameters, const Caps& caps)
    : DeviceBase(window, parameters, caps), sdlWindow_(window) {}

GLDevice::~GLDevice() {
    // Null when creation failed or a reset could not make a new context; then there is nothing to
    // delete. Otherwise the context must be current, because GL deletes objects of the current
    // one.
    if (context_ != nullptr) {
        makeCurrent();
        destroyContext();
    }
}

// On success the caller receives the new device through the pointer; on each failure the pointer
// stays null and the half-built device is released here.
HResult GLDevice::create(SdlWindow& window, PresentParameters& parameters, GLDevice** device) {
    *device = nullptr;
    if (!completeParameters(parameters, window)) {
        return D3DERR_INVALIDCALL;
    }
    keepFreedHeapForTheDriver();
    // Starts with default limits, since the real ones can only be read once the context is
    // current.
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

// Also used by resetBackend. Each failure path leaves context_ null, so the destructor and a later
// attempt can tell that there is no context.
bool GLDevice::createContext() {
    context_ = makeContext(sdlWindow_.handle());
    if (context_ == nullptr) {
        return false;
    }
    // Version, extension and state queries below answer for the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(sdlWindow_.handle(), context_);
    if (epoxy_gl_version() < 33) {
        destroyContext();
        return false;
    }
    robust_ = hasRobustness();
    const bool clipControl = useZeroToOneDepth();
    // Without clip control the window's format isn't even examined, and frames always go through
    // the back buffer.
    windowFramebufferFits_ = clipControl && windowFramebufferLikeBackBuffer();
    pipeline_ = std::make_unique<GLPipeline>(clipControl);
    if (!pipeline_->valid()) {
        destroyContext();
        return false;
    }
    return true;
}

void GLDevice::destroyContext() {
    // Both own GL objects, so they go while the context is still current; after the next lines
    // their deletions would reach nothing.
    pipeline_.reset();
    backBuffer_.reset();
    SDL_GL_MakeCurrent(sdlWindow_.handle(), nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

void GLDevice::makeCurrent() {
    // Skips the switch when the context is already current, since this runs before each draw and
    // clear.
    if (SDL_GL_GetCurrentContext() != context_) {
        SDL_GL_MakeCurrent(sdlWindow_.handle(), context_);
    }
}

// Needs a current context and a pipeline. An incomplete framebuffer is reported by the result, not
// by leaving backBuffer_ null.
bool GLDevice::createTargets(const PresentParameters& parameters) {
    backBuffer_ = std::make_unique<GLBackBuffer>(parameters.backBufferWidth, parameters.backBufferHeight,
                                                 parameters.enableAutoDepthStencil);
    // The new buffers are cleared, and making them changed GL state behind the pipeline.
    depthClean_ = true;
    // No frame has begun on the new buffers; the next draw or clear chooses its target afresh.
    frameTargetChosen_ = false;
    frameInWindow_ = false;
    pipeline_->forgetState();
    applySwapInterval(parameters);
    return backBuffer_->complete();
}

void GLDevice::applySwapInterval(const PresentParameters& parameters) {
    // The default interval and D3DPRESENT_INTERVAL_ONE both wait for one refresh; only the
    // immediate one gives 0.
    const int interval = parameters.presentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
    // A refusal is recorded and doesn't fail the device. SDL applies the interval to the current
    // context, so a recreated context needs this call again.
    swapIntervalAccepted_ = SDL_GL_SetSwapInterval(interval) == 0;
}

bool GLDevice::backendLost() {
    // Without robustness the status can't be relied on or even asked, so such a context is never
    // reported lost.
    if (!robust_) {
        return false;
    }
    makeCurrent();
    if (glGetGraphicsResetStatus() != GL_NO_ERROR) {
        // Remembered here because resetBackend uses it to choose between new buffers in the old
        // context and a whole new context.
        contextReset_ = true;
        return true;
    }
    return false;
}

// An ordinary reset keeps the context and pipeline and replaces only the back buffer. After a loss
// everything made in the old context is gone, so the context is built again first.
HResult GLDevice::resetBackend(const PresentParameters& parameters) {
    makeCurrent();
    if (contextReset_ || recreateContextOnReset_) {
        destroyContext();
        if (!createContext()) {
            return D3DERR_DRIVERINTERNALERROR;
        }
        contextReset_ = false;
    }
    // Freed before the new one is made, so that old and new buffers don't take video memory at the
    // same time.
    backBuffer_.reset();
    return createTargets(parameters) ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HResult GLDevice::presentFrame() {
    makeCurrent();
    int width = 0, height = 0;
    sdlWindow_.drawableSize(width, height);
    const DriverAllocations driver;
    if (!frameInWindow_) {
        blitBackBuffer(width, height);
    }
    if (capturePresent_) {
        // Must come before the swap, after which the window's back buffer is undefined.
        readFramebuffer(0, RowOrder::bottomFirst, width, height, presented_);
        presentedWidth_ = width;
        presentedHeight_ = height;
    }
    SDL_GL_SwapWindow(sdlWindow_.handle());
    // The blit and read-back bind framebuffers and change state that the pipeline believes it
    // knows.
    pipeline_->forgetState();
    // The window may have changed size by the next frame, so the choice between window and back
    // buffer is made again.
    frameTargetChosen_ = false;
    return D3D_OK;
}

void GLDevice::blitBackBuffer(int drawableWidth, int drawableHeight) {
    const PresentParameters& parameters = presentParameters();
    const PresentRect target = presentRect(parameters.windowed, parameters.backBufferWidth,
                                           parameters.backBufferHeight, drawableWidth, drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scissoring would cut both the clear and the blit, which must reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    // Black bars only where the picture does not cover the window.
    if (target.x > 0 || target.y > 0 || target.width < drawableWidth || target.height < drawableHeight) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->framebuffer());
    // The back buffer's top row goes to the top of the window, whose rows GL counts from the bottom.
    const auto sourceWidth = static_cast<GLint>(backBuffer_->width());
    const auto sourceHeight = static_cast<GLint>(backBuffer_->height());
    // An exact copy needs no filtering; linear is for pictures that are stretched or shrunk.
    const bool sameSize = target.width == sourceWidth && target.height == sourceHeight;
    // Converts a distance from the top into GL's height from the bottom. In a 600-pixel-high
    // window, a target at y 60 with height 480 gives top 540, and the blit runs down from 540 to
    // 60. The reversed edges are what turns the picture over.
    const int top = drawableHeight - target.y;
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, target.x, top, target.x + target.width,
                      top - target.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
}

// Drawing straight into the window saves the copy at present, but is allowed only when the result
// would be the same: matching formats, a depth buffer wanted, and equal sizes, because nothing
// scales the picture afterwards.
bool GLDevice::windowTakesBackBuffer() const {
    if (!windowFramebufferFits_ || !drawIntoWindowAllowed_ || !presentParameters().enableAutoDepthStencil) {
        return false;
    }
    int width = 0, height = 0;
    sdlWindow_.drawableSize(width, height);
    return std::cmp_equal(width, backBuffer_->width()) && std::cmp_equal(height, backBuffer_->height());
}

// Called before each draw and clear. The choice holds until the next present or new buffers, as a
// switch halfway would split the picture between two framebuffers.
void GLDevice::bindFrameTarget() {
    if (!frameTargetChosen_) {
        const bool inWindow = windowTakesBackBuffer();
        // A swap leaves the window's depth undefined; the back buffer keeps what its last frame left.
        if (inWindow || frameInWindow_) {
            depthClean_ = false;
        }
        frameInWindow_ = inWindow;
        frameTargetChosen_ = true;
    }
    // Bound on every call, not just the first. Framebuffer 0 is the window, and the last member
    // tells the pipeline that its rows run the other way up.
    pipeline_->bindTarget(GLPipeline::Target{frameInWindow_ ? 0u : backBuffer_->framebuffer(),
                                             backBuffer_->height(), frameInWindow_});
}

void GLDevice::clearTargets(std::uint32_t flags, std::uint32_t color, float z) {
    makeCurrent();
    bindFrameTarget();
    const float depth = std::clamp(z, 0.0f, 1.0f);
    GLbitfield mask = (flags & D3DCLEAR_TARGET) != 0 ? GL_COLOR_BUFFER_BIT : 0;
    // Clearing an untouched depth buffer to the far plane changes nothing.
    const bool clearDepth = (flags & D3DCLEAR_ZBUFFER) != 0 && !(depthClean_ && depth == 1.0f);
    mask |= clearDepth ? GL_DEPTH_BUFFER_BIT : 0;
    if (mask == 0) {
        return;
    }
    const Viewport& viewport = state().viewport;
    pipeline_->clear(viewport, mask, color, depth);
    if (clearDepth) {
        ++depthClearsIssued_;
        const bool whole = viewport.x == 0 && viewport.y == 0 && viewport.width == backBuffer_->width() &&
                           viewport.height == backBuffer_->height();
        // The flag speaks for the whole buffer. Clearing all of it to 1.0 sets the flag; clearing
        // a part of a used buffer to 1.0 doesn't, and any other depth, such as 0.5, ends it.
        depthClean_ = depth == 1.0f && (depthClean_ || whole);
    }
}

// Takes what the caller learned about its vertices and passes it on as facts that let the pipeline
// leave out tests. False and 0 are the cautious answers for a caller that doesn't know.
void GLDevice::prepareDraw(bool depthUntouched, std::uint32_t smallestVertexAlpha) {
    makeCurrent();
    bindFrameTarget();
    const auto* texture = static_cast<const GLTexture*>(state().textures[0]);
    GLPipeline::DrawFacts facts;
    // Name 0 is GL's "no texture".
    facts.texture = texture == nullptr ? 0 : texture->name();
    facts.depthUntouched = depthUntouched;
    facts.alphaTestIdle = alphaTestIdle(texture, smallestVertexAlpha);
    facts.specialised = specialisedPrograms_;
    pipeline_->prepare(state(), facts, backBuffer_->width(), backBuffer_->height());
}

// "At least the reference" discards only fragments of alpha 0 when every other alpha reaches the
// reference: with point sampling and opaque vertices a textured fragment has a texel's alpha, an
// untextured one lies between its vertices' alphas. Blending that takes the source by its alpha
// leaves the target as it was for alpha 0, discarded or not.
bool GLDevice::alphaTestIdle(const GLTexture* texture, std::uint32_t smallestVertexAlpha) const {
    const DeviceState& s = state();
    const std::uint32_t reference = s.renderState(D3DRS_ALPHAREF) & 0xFF;
    const std::uint32_t destination = s.renderState(D3DRS_DESTBLEND);
    const bool blendByAlpha = s.renderState(D3DRS_ALPHABLENDENABLE) != 0 &&
                              s.renderState(D3DRS_SRCBLEND) == D3DBLEND_SRCALPHA &&
                              (destination == D3DBLEND_INVSRCALPHA || destination == D3DBLEND_ONE);
    // Only this one comparison together with alpha blending is handled; with any other setting the
    // test stays on.
    if (s.renderState(D3DRS_ALPHAFUNC) != D3DCMP_GREATEREQUAL || !blendByAlpha) {
        return false;
    }
    // With reference 8, vertices of alpha 8 to 255 qualify, as interpolation can't go below the
    // smallest; a single vertex of alpha 7 keeps the test.
    if (texture == nullptr) {
        return smallestVertexAlpha >= reference;
    }
    // Coordinates outside the texture can fetch the border colour, so its alpha must meet the same
    // rule as the texels. With reference 8, a border of 0 or 200 is fine, one of 4 is not.
    const std::uint32_t border = s.samplerState(D3DSAMP_BORDERCOLOR) >> 24;
    return smallestVertexAlpha == 255 && s.samplerState(D3DSAMP_MAGFILTER) == D3DTEXF_POINT &&
           s.samplerState(D3DSAMP_MINFILTER) == D3DTEXF_POINT &&
           texture->smallestVisibleAlpha() >= reference && (border == 0 || border >= reference);
}

// Announces a block of vertices that several following draws take slices from, so that it is
// uploaded once. Only the pointer is kept: the block must stay alive and unchanged while those
// draws are made. Null ends the sharing, and every call drops the record of an earlier upload.
void GLDevice::shareUserVertices(const void* vertices, std::uint32_t bytes) {
    shared_ = SharedVertices{static_cast<const std::uint8_t*>(vertices), vertices == nullptr ? 0 : bytes};
}

// Returns the index of the first vertex within the pipeline's stream, ready for drawStreamed.
std::uint32_t GLDevice::streamVertices(const void* vertices, std::uint32_t vertexCount,
                                       std::uint32_t stride) {
    const auto* begin = static_cast<const std::uint8_t*>(vertices);
    const std::size_t bytes = std::size_t{vertexCount} * stride;
    // The slice must lie wholly inside the block and start on a vertex boundary. A start 48 bytes
    // in is vertex 2 at stride 24, but at stride 20 it leaves a remainder of 8 and is uploaded by
    // itself.
    const bool inShared = shared_.data != nullptr && begin >= shared_.data &&
                          begin + bytes <= shared_.data + shared_.bytes &&
                          (begin - shared_.data) % stride == 0;
    if (!inShared) {
        return pipeline_->stream(begin, static_cast<std::uint32_t>(bytes), stride);
    }
    if (shared_.stride != stride) {
        // Uploads the whole block at the first slice, or again when the stride changes. The
        // division drops a partial vertex at the end: 100 bytes at stride 24 become 96.
        shared_.first = pipeline_->stream(shared_.data, shared_.bytes / stride * stride, stride);
        shared_.stride = stride;
    }
    // If the block was placed at index 100, a slice starting 48 bytes in at stride 24 begins at
    // 102.
    return shared_.first + static_cast<std::uint32_t>((begin - shared_.data) / stride);
}

namespace {

std::uint32_t smallestAlpha(const void* vertices, std::uint32_t vertexCount, std::uint32_t stride,
                            std::int32_t colourOffset) {
    // A negative offset means the format has no diffuse colour, which counts as opaque. An empty
    // range also gives 255.
    if (colourOffset < 0) {
        return 255;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    std::uint32_t smallest = 255;
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        std::uint32_t colour = 0;
        // Copied out because caller memory need not be aligned for a 32-bit read; the alpha is the
        // top byte of the colour.
        std::memcpy(&colour, bytes + std::size_t{i} * stride + colourOffset, sizeof colour);
        smallest = std::min(smallest, colour >> 24);
    }
    return smallest;
}

// Reads the third float of each vertex, 8 bytes in, so it expects the position at the start. One
// nearer vertex settles the answer.
bool onFarPlane(const void* vertices, std::uint32_t vertexCount, std::uint32_t stride) {
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        float z = 0.0f;
        std::memcpy(&z, bytes + std::size_t{i} * stride + 2 * sizeof(float), sizeof z);
        if (z < 1.0f) {
            return false;
        }
    }
    return true;
}

// Whether a fragment on the far plane passes the depth test against the far plane.
bool passesAtFarPlane(std::uint32_t function) {
    // The stored and incoming depths are both 1.0 here, so exactly the comparisons that accept
    // equality pass.
    return function == D3DCMP_EQUAL || function == D3DCMP_LESSEQUAL || function == D3DCMP_GREATEREQUAL ||
           function == D3DCMP_ALWAYS;
}

} // namespace

// Depth can change only if there is a depth buffer, the test is on and writing is on; GL, like
// Direct3D, writes no depth while the test is off.
bool GLDevice::writesDepth() const {
    return presentParameters().enableAutoDepthStencil && state().renderState(D3DRS_ZENABLE) != D3DZB_FALSE &&
           state().renderState(D3DRS_ZWRITEENABLE) != 0;
}

void GLDevice::drawUser(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                        std::uint32_t stride) {
    // Pre-transformed vertices on the far plane (2D images and text) over an untouched depth buffer
    // pass a passing test and write what is there: the test is left out, the buffer stays untouched.
    const VertexLayout layout = VertexLayout::of(state().fvf);
    const bool far = layout.pretransformed && onFarPlane(vertices, vertexCount, stride);
    const bool depthUntouched = depthClean_ && far && passesAtFarPlane(state().renderState(D3DRS_ZFUNC));
    prepareDraw(depthUntouched, smallestAlpha(vertices, vertexCount, stride, layout.diffuseOffset));
    const std::uint32_t first = streamVertices(vertices, vertexCount, stride);
    pipeline_->drawStreamed(type, first, vertexCount, stride);
    ++drawsIssued_;
    // A draw on the far plane can write only 1.0, so a clean buffer stays clean. Nearer vertices
    // end that, even if every fragment happens to be rejected, because the outcome isn't known
    // here.
    if (!far && writesDepth()) {
        depthClean_ = false;
    }
}

void GLDevice::drawIndexed(PrimitiveType type, std::int32_t baseVertexIndex, std::uint32_t startIndex,
                           std::uint32_t indexCount) {
    // The vertices sit in a GL buffer and aren't examined, so nothing is claimed: depth counts as
    // used and the smallest alpha as 0, which keeps the alpha test on for textured draws.
    prepareDraw(false, 0);
    // The casts rely on the buffers having come from this device's makeVertexBuffer and
    // makeIndexBuffer; both must be set before the call.
    const auto* vertices = static_cast<const GLVertexBuffer*>(state().streamSource);
    const auto* indices = static_cast<const GLIndexBuffer*>(state().indices);
    pipeline_->drawElements(type, baseVertexIndex, startIndex, indexCount, vertices->name(),
                            state().streamOffset, state().streamStride, indices->name(),
                            indices->indexSize());
    ++drawsIssued_;
    if (writesDepth()) {
        depthClean_ = false;
    }
}

void GLDevice::submitDrawn() {
    // With no draw since the last flush there is nothing to hand over. Only draws are counted, so
    // a clear alone doesn't cause one.
    if (drawsSubmitted_ == drawsIssued_) {
        return;
    }
    makeCurrent();
    const DriverAllocations driver;
    // Starts the queued work without waiting for it to finish.
    glFlush();
    drawsSubmitted_ = drawsIssued_;
    ++flushesIssued_;
}

bool GLDevice::lastDrawUsedGeneralProgram() const {
    return pipeline_->preparedGeneral();
}

void GLDevice::textureBindingChanged() {
    // There is no pipeline before the context is made or after it is destroyed, and then no cached
    // binding to drop.
    if (pipeline_) {
        pipeline_->forgetTexture();
    }
}

HResult GLDevice::readBackBuffer(std::vector<std::uint32_t>& pixels) {
    makeCurrent();
    // Reads from wherever the current frame is being drawn. The row order goes with it, so the
    // caller gets the top row first either way.
    readFramebuffer(frameInWindow_ ? 0 : backBuffer_->framebuffer(),
                    frameInWindow_ ? RowOrder::bottomFirst : RowOrder::topFirst,
                    static_cast<int>(backBuffer_->width()), static_cast<int>(backBuffer_->height()), pixels);
    return D3D_OK;
}

Texture* GLDevice::makeTexture(const TextureDesc& desc) {
    // Only the default pool gets a GL texture directly here; for other pools the base class
    // decides. The caller takes over the new object.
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
