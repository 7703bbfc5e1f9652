/*
 * Draws one fixed picture with two renderers and reports to a parent process how long the frames
 * took. runDrawingWorker builds the shared Picture, hands it to EngineRenderer and SdlRenderer,
 * and then answers requests until the pipe closes or a request has no frames. Each request goes
 * through timeFrames, which either times frames one by one through drawFrame or hands the whole
 * run to loopFrames, where a PassClock measures from one pass start to the next. Both renderers
 * take their positions from spriteAt and textAt, so their pictures differ only in how they are
 * drawn. The Picture must outlive the engine's textures, which refer to its pixels instead of
 * owning them.
 */
#include "tests/bench/DrawingWorker.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/ArgbTexture.h"
#include "engine/game/DivImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Panel.h"
#include "engine/game/StringImage.h"
#include "engine/game/TextureImage.h"
#include "engine/game/Window.h"
#include "platform/sys/Utf.h"
#include "platform/text/freetype/FaceMatcher.h"
#include "tests/bench/AllocationCount.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

using vx::SharedPtr;

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
constexpr int sheetCount = 4;
constexpr int sheetSide = 256;
constexpr int cellSide = 64;
// 256 / 64 gives 4 cells in a row and so 16 on a sheet. The sheet side must stay a multiple of the
// cell side, or the cells no longer tile the sheet.
constexpr int cellsPerRow = sheetSide / cellSide;
constexpr int cellsPerSheet = cellsPerRow * cellsPerRow;
constexpr int textCount = 40;
constexpr int textHeight = 20;

// What both renderers draw: the same pixels, positions and texts.
struct Picture {
    std::vector<std::uint32_t> background;
    std::array<std::vector<std::uint32_t>, sheetCount> sheets;
    std::vector<std::u16string> texts;

    Picture() {
        background.resize(screenWidth * screenHeight);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                // Packed as ARGB with full alpha: red grows with x, green with y, and blue is
                // constant. The pixel at (400, 300) has 127 in both, so it is 0xFF7F7F40.
                background[y * screenWidth + x] =
                    0xFF000000u | (x * 255 / screenWidth) << 16 | (y * 255 / screenHeight) << 8 | 0x40;
            }
        }
        // Round sprites: opaque discs on transparent corners, a colour per sheet.
        const std::array<std::uint32_t, sheetCount> colours{0xFF3070F0, 0xFFF03070, 0xFF70F030, 0xFFF0C030};
        for (int sheet = 0; sheet < sheetCount; ++sheet) {
            std::vector<std::uint32_t>& texels = sheets[sheet];
            texels.resize(sheetSide * sheetSide);
            for (int y = 0; y < sheetSide; ++y) {
                for (int x = 0; x < sheetSide; ++x) {
                    // Offsets from the centre of the pixel's own cell, from -32 to 31. The squared
                    // radius is 1024, so the cell's corner at (-32, -32), with 2048, is
                    // transparent, and so is (-32, 0), which lies exactly on the limit.
                    const int dx = x % cellSide - cellSide / 2, dy = y % cellSide - cellSide / 2;
                    const bool inside = dx * dx + dy * dy < cellSide * cellSide / 4;
                    // Darkens the disc by its place on the sheet: the cell in column 3 of row 2
                    // gets (3 + 4) * 12 = 84. The largest shade is 108, and as it is taken from
                    // the whole word, a blue of 0x30 borrows from green; alpha stays 0xFF.
                    const std::uint32_t shade =
                        static_cast<std::uint32_t>((x / cellSide + y / cellSide * 2) * 12);
                    texels[y * sheetSide + x] = inside ? colours[sheet] - shade : 0x00000000;
                }
            }
        }
        // The digit repeats after ten texts, so the 40 entries hold ten different strings, yet
        // each renderer makes an image for every entry.
        for (int i = 0; i < textCount; ++i) {
            texts.push_back(u"スコア " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                            u" HP 1234/5678");
        }
    }
};

// Where one item goes on the screen and, for a sprite, which cell of which sheet it shows. Texts
// use the position alone.
struct Placement {
    int sheet;
    int cell;
    int x;
    int y;
};

// Spreads sprites over the screen by arithmetic alone, so every frame and both renderers get the
// same places. With 1000 sprites, index 250 is on sheet 250 % 4 = 2 when alternating and on sheet
// 250 * 4 / 1000 = 1 when grouped, where sheets change only three times in a frame. The index must
// be below sprites to keep the grouped sheet within 0 to 3; the remainders keep the whole 64 pixel
// cell on the screen.
Placement spriteAt(int index, int sprites, SheetOrder order) {
    const int sheet = order == SheetOrder::alternating ? index % sheetCount : index * sheetCount / sprites;
    return {sheet, index % cellsPerSheet, index * 97 % (screenWidth - cellSide),
            index * 61 % (screenHeight - cellSide)};
}

// Four columns 195 pixels apart and rows 58 apart. Index 5 lands at (205, 68) and the last, 39, at
// (595, 532).
Placement textAt(int index) {
    return {0, 0, 10 + index % 4 * 195, 10 + index / 4 * 58};
}

// ---- the engine

class PixelTexture final : public vx::game::ArgbTexture {
public:
    PixelTexture(const std::vector<std::uint32_t>& texels, std::uint32_t width, std::uint32_t height)
        : texels_(texels), width_(width), height_(height) {
        // The first upload takes the same path as a later reset. The class is final and its fields
        // are set by now, so the virtual call reaches the override below.
        onReset();
    }
    ~PixelTexture() = default;
    void onReset() override {
        setSize(width_, height_);
        upload(texels_.data(), width_ * height_, width_);
    }

private:
    // A reference and not a copy: onReset reads the pixels again, so the vector must live, with
    // its size unchanged, as long as the texture.
    const std::vector<std::uint32_t>& texels_;
    std::uint32_t width_;
    std::uint32_t height_;
};

SharedPtr<vx::game::Image> imageOf(const std::vector<std::uint32_t>& texels, std::uint32_t width,
                                   std::uint32_t height) {
    return vx::makeShared<vx::game::TextureImage>(
        SharedPtr<vx::game::Texture>(vx::makeShared<PixelTexture>(texels, width, height)));
}

using GLCall = void (*)();

// Looks up a GL function by name through SDL. The cast suits only functions without arguments or
// result, as glFinish and glFlush are. Both renderers call it once their GL setup is done.
GLCall glEntry(const char* name) {
    return reinterpret_cast<GLCall>(SDL_GL_GetProcAddress(name));
}

class EngineRenderer {
public:
    explicit EngineRenderer(const Picture& picture) {
        harness_.initialize();
        background_ = imageOf(picture.background, screenWidth, screenHeight);
        for (int sheet = 0; sheet < sheetCount; ++sheet) {
            const SharedPtr<vx::game::Image> image = imageOf(picture.sheets[sheet], sheetSide, sheetSide);
            for (int cell = 0; cell < cellsPerSheet; ++cell) {
                // All 16 cells of a sheet are cut from one shared image, so sprites of the same
                // sheet draw from the same texture. Cell 6 starts at (128, 64).
                cells_[sheet][cell] = vx::makeShared<vx::game::DivImage>(
                    image, cell % cellsPerRow * cellSide, cell / cellsPerRow * cellSide, cellSide, cellSide);
            }
        }
        vx::game::Font* font = vx::game::detail::FontManager::instance().getFont(
            vx::WString(u"ＭＳ ゴシック"), textHeight, 0, 0);
        for (const std::u16string& text : picture.texts) {
            texts_.push_back(
                vx::makeShared<vx::game::StringImage>(vx::WString(text.c_str()), font, 0xFFFFFFFF));
        }
        finish_ = glEntry("glFinish");
        flush_ = glEntry("glFlush");
    }

    // The drawing shared by drawFrame and PicturePanel, so frames alone and passes of the loop
    // show the same picture. The order matters: the background covers the screen, then come
    // sprites, then texts on top. With no sprites the loop is skipped and spriteAt never divides
    // by zero.
    void drawPicture(vx::game::Graphics2D& graphics, int sprites, SheetOrder order) const {
        background_->draw(graphics, 0, 0, false);
        for (int i = 0; i < sprites; ++i) {
            const Placement at = spriteAt(i, sprites, order);
            cells_[at.sheet][at.cell]->draw(graphics, static_cast<float>(at.x), static_cast<float>(at.y),
                                            false);
        }
        for (int i = 0; i < textCount; ++i) {
            const Placement at = textAt(i);
            texts_[i]->draw(graphics, static_cast<float>(at.x), static_cast<float>(at.y), false);
        }
    }

    void drawFrame(int sprites, SheetOrder order) {
        vx::game::GraphicManager& manager = vx::game::GraphicManager::instance();
        const SharedPtr<platform::gfx::Device> device = manager.device();
        device->clear(platform::gfx::D3DCLEAR_TARGET | platform::gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        {
            // The inner block lets go of the frame's graphic device before Present.
            const SharedPtr<vx::game::GraphicDevice> frame = manager.createGraphicDevice();
            vx::game::Graphics2D& graphics = frame->graphics2D();
            drawPicture(graphics, sprites, order);
            // What a panel does after drawing.
            graphics.flush();
            frame->graphics3D().flushWithEffects();
        }
        device->present();
        // glFinish returns only when the GL has completed the commands given so far, which puts
        // the cost of rendering into this frame's time.
        finish_();
    }

    // Passes of the main loop drawing the picture from a panel: times[i] runs from the start of
    // pass i to the start of pass i + 1. The harness reads the back buffer in the last pass, which
    // is not timed.
    void loopFrames(const DrawingRequest& request, std::vector<std::int64_t>& times);

    GLCall flush() const { return flush_; }

private:
    // Declared first so that it is destroyed last: the images and textures below are released
    // while the harness still exists.
    vx::test::MainLoopHarness harness_{vx::test::GraphicsBackend::openGL};
    SharedPtr<vx::game::Image> background_;
    std::array<std::array<SharedPtr<vx::game::Image>, cellsPerSheet>, sheetCount> cells_;
    std::vector<SharedPtr<vx::game::Image>> texts_;
    GLCall finish_ = nullptr;
    GLCall flush_ = nullptr;
};

class PicturePanel final : public vx::game::Panel {
public:
    PicturePanel(const EngineRenderer& renderer, const DrawingRequest& request)
        : renderer_(renderer), request_(request) {}
    void draw2D(vx::game::Graphics2D& graphics) override {
        renderer_.drawPicture(graphics, request_.sprites, request_.order);
    }

private:
    const EngineRenderer& renderer_;
    // A copy of the request, while the renderer is only referred to and must outlive the panel.
    DrawingRequest request_;
};

// Starts of passes as clock readings, each after a glFlush of what the last pass left queued.
class PassClock {
public:
    // Writes into the caller's vector, which must already have one element per timed pass and must
    // outlive the clock.
    PassClock(std::vector<std::int64_t>& times, GLCall flush) : times_(times), flush_(flush) {}

    // The first start only sets last_; start k + 1 then writes times[k - 1]. Four starts thus fill
    // three values, and starts beyond the vector's size write nothing.
    void onStart() {
        // Flushing before reading the clock charges the submission of queued commands to the pass
        // that queued them.
        flush_();
        const auto now = std::chrono::steady_clock::now();
        if (started_ > 0 && started_ <= times_.size()) {
            times_[started_ - 1] = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
        }
        ++started_;
        // Keeps the same reading that ended the last interval, so the intervals meet without a
        // gap.
        last_ = now;
    }

private:
    std::vector<std::int64_t>& times_;
    GLCall flush_;
    std::size_t started_ = 0;
    std::chrono::steady_clock::time_point last_;
};

void EngineRenderer::loopFrames(const DrawingRequest& request, std::vector<std::int64_t>& times) {
    PassClock clock(times, flush_);
    // The listener and the clock it captures live on this stack frame, so the listener is removed
    // again before the function returns.
    vx::game::FuncFrameListener<std::function<void()>> listener([&clock] { clock.onStart(); });
    vx::game::Application& application = vx::game::Application::instance();
    vx::game::Window::instance().addChild(vx::makeShared<PicturePanel>(*this, request));
    application.frameStartListeners().add(&listener);
    // N intervals need N + 1 starts: for 3 frames the loop makes 4 passes, and the fourth start
    // closes times[2].
    harness_.run(static_cast<std::uint64_t>(request.frames) + 1);
    application.frameStartListeners().remove(&listener);
}

// ---- SDL_Renderer on its opengl driver

SDL_Texture* textureOfPng(SDL_Renderer* renderer, const std::vector<std::uint32_t>& texels,
                          std::uint32_t width, std::uint32_t height) {
    const std::vector<std::uint8_t> png =
        writers::encodePng(writers::PngImage::fromArgb(width, height, texels));
    // The stream reads straight from png, which stays alive until the image is decoded. The final
    // 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    // Alpha blending lets the background show through the transparent corners of the discs.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

class SdlRenderer {
public:
    explicit SdlRenderer(const Picture& picture) {
        // Must be set before the renderer is created. The hint is only a preference and SDL may
        // fall back to another driver, which is why the driver's name is compared below.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window_ =
            SDL_CreateWindow("peer", 0, 0, screenWidth, screenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ == nullptr ? nullptr : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
            std::string_view(info.name) != "opengl") {
            std::fprintf(stderr, "drawing worker: no SDL_Renderer on opengl: %s\n", SDL_GetError());
            // Leaves finish_ null, so ready() reports false and nothing is drawn with the missing
            // renderer.
            return;
        }
        background_ = textureOfPng(renderer_, picture.background, screenWidth, screenHeight);
        for (int sheet = 0; sheet < sheetCount; ++sheet) {
            sheets_[sheet] = textureOfPng(renderer_, picture.sheets[sheet], sheetSide, sheetSide);
        }
        loadTexts(picture);
        finish_ = glEntry("glFinish");
    }

    ~SdlRenderer() {
        if (renderer_ != nullptr) {
            // Destroying the renderer also frees the textures made with it, so none is freed one
            // by one. It goes before the window it draws to.
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
    }
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The constructor cannot return a failure, so this tells the outcome: finish_ is set last, and
    // a missing font or a text that could not be rendered leaves texts_ short of 40.
    bool ready() const { return finish_ != nullptr && background_ != nullptr && texts_.size() == textCount; }

    // Repeats the order of the engine's drawPicture with the same placements. wait is true for
    // frames timed alone; loopFrames passes false, so that passes can overlap on the GL side.
    void drawFrame(int sprites, SheetOrder order, bool wait = true) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
        for (int i = 0; i < sprites; ++i) {
            const Placement at = spriteAt(i, sprites, order);
            const SDL_Rect source{at.cell % cellsPerRow * cellSide, at.cell / cellsPerRow * cellSide,
                                  cellSide, cellSide};
            const SDL_Rect target{at.x, at.y, cellSide, cellSide};
            SDL_RenderCopy(renderer_, sheets_[at.sheet], &source, &target);
        }
        for (int i = 0; i < textCount; ++i) {
            const Placement at = textAt(i);
            const SDL_Rect target{at.x, at.y, textSizes_[i].first, textSizes_[i].second};
            SDL_RenderCopy(renderer_, texts_[i], nullptr, &target);
        }
        SDL_RenderPresent(renderer_);
        if (wait) {
            finish_();
        }
    }

    // The same passes as the engine's main loop: times[i] from the start of pass i to the next.
    void loopFrames(const DrawingRequest& request, std::vector<std::int64_t>& times, GLCall flush) {
        PassClock clock(times, flush);
        for (std::int32_t frame = 0; frame < request.frames; ++frame) {
            clock.onStart();
            drawFrame(request.sprites, request.order, false);
        }
        // One more start without a drawing closes the interval of the last frame.
        clock.onStart();
    }

private:
    void loadTexts(const Picture& picture) {
        const platform::text::FaceMatcher matcher;
        // Asks for the same face name as the engine does; the match gives a file and the index of
        // the face within it, since one font file can hold several.
        const std::optional<platform::text::FaceMatch> face = matcher.match(u"ＭＳ ゴシック", 400);
        if (!face || TTF_Init() != 0) {
            return;
        }
        TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), textHeight, face->index);
        if (font == nullptr) {
            return;
        }
        for (const std::u16string& text : picture.texts) {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, platform::toUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
            if (surface == nullptr) {
                // One failure ends the loop, and the short count makes ready() false.
                break;
            }
            texts_.push_back(SDL_CreateTextureFromSurface(renderer_, surface));
            // Kept in step with texts_: drawFrame uses the size at the same index to draw each
            // text unscaled.
            textSizes_.emplace_back(surface->w, surface->h);
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* background_ = nullptr;
    std::array<SDL_Texture*, sheetCount> sheets_{};
    std::vector<SDL_Texture*> texts_;
    std::vector<std::pair<int, int>> textSizes_;
    GLCall finish_ = nullptr;
};

// The frames of one request, alone or as passes of a loop, with the allocations and CPU time spent.
template <class Draw, class Loop>
void timeFrames(const DrawingRequest& request, std::vector<std::int64_t>& times, DrawingReplyTail& tail,
                Draw draw, Loop loop) {
    // The counters are read outside the frame loop, so they cover the run as a whole. In loop mode
    // this includes the setup inside loopFrames and the engine's untimed last pass. times is
    // already sized by the caller, so storing a value allocates nothing.
    const std::uint64_t before = allocationsOnThisThread();
    const std::uint64_t cpuBefore = processCpuNs();
    if (request.loop != 0) {
        loop(request, times);
    } else {
        for (std::int32_t frame = 0; frame < request.frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            draw(request.sprites, request.order);
            times[frame] =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    tail.cpuNs = processCpuNs() - cpuBefore;
    tail.allocations = allocationsOnThisThread() - before;
}

} // namespace

// Adds user and system time. The kernel gives seconds and microseconds, so 1 s and 500000 us
// become 1500000000 ns.
std::uint64_t processCpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& time) {
        return static_cast<std::uint64_t>(time.tv_sec) * 1000000000u +
               static_cast<std::uint64_t>(time.tv_usec) * 1000u;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// One read may return fewer bytes than asked for, so it goes on from where the last one stopped: a
// 20 byte request may come as 12 and then 8. On false, data may already be partly overwritten.
bool readPipe(int fd, void* data, std::size_t bytes) {
    auto* at = static_cast<char*>(data);
    while (bytes > 0) {
        const ssize_t got = read(fd, at, bytes);
        if (got <= 0) {
            return false;
        }
        at += got;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

// The counterpart of readPipe: a short write is continued with the rest. On false, part of the
// data may already be in the pipe.
bool writePipe(int fd, const void* data, std::size_t bytes) {
    const auto* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t put = write(fd, at, bytes);
        if (put <= 0) {
            return false;
        }
        at += put;
        bytes -= static_cast<std::size_t>(put);
    }
    return true;
}

int runDrawingWorker(int input, int output) {
    // Declared before the renderers and so destroyed after them, as the engine's textures refer to
    // its pixels.
    const Picture picture;
    EngineRenderer engine(picture);
    SdlRenderer sdl(picture);
    const char status = sdl.ready() ? 1 : 0;
    // The status is sent even when it is 0, so the parent gets an answer and not just a closed
    // pipe.
    if (!writePipe(output, &status, 1) || status == 0) {
        return 1;
    }
    DrawingRequest request;
    std::vector<std::int64_t> times;
    // The request is read as raw struct bytes, so both ends must share its layout. A closed pipe
    // and a request without frames both end the worker with 0; only a failed start or a failed
    // write gives 1.
    while (readPipe(input, &request, sizeof request) && request.frames > 0) {
        // Sets the length that timeFrames and PassClock rely on, and clears the values of the
        // request before.
        times.assign(static_cast<std::size_t>(request.frames), 0);
        DrawingReplyTail tail;
        if (request.renderer == Renderer::engine) {
            timeFrames(
                request, times, tail, [&](int n, SheetOrder order) { engine.drawFrame(n, order); },
                [&](const DrawingRequest& r, std::vector<std::int64_t>& t) { engine.loopFrames(r, t); });
        } else {
            timeFrames(
                request, times, tail, [&](int n, SheetOrder order) { sdl.drawFrame(n, order); },
                [&](const DrawingRequest& r, std::vector<std::int64_t>& t) {
                    // Takes the engine's glFlush pointer, so both loops mark their pass starts
                    // with the same call.
                    sdl.loopFrames(r, t, engine.flush());
                });
        }
        // The parent must read in this order: as many 8 byte values as it asked for frames, then
        // the tail.
        if (!writePipe(output, times.data(), times.size() * sizeof(std::int64_t)) ||
            !writePipe(output, &tail, sizeof tail)) {
            return 1;
        }
    }
    return 0;
}

} // namespace bench
