#pragma once
// The drawing benchmark's frame, drawn in a child process by two renderers on the same machine:
// the engine (its batches on the OpenGL device) and SDL_Renderer on its opengl driver. The parent
// sends requests through a pipe; the worker answers with the time of every frame it drew.
//
// A frame: an 800 x 600 background, N sprites of 64 x 64 from four sheets (in alternating or in
// grouped sheet order), 40 text strings, then Present. Alone, each renderer waits for its frame to
// be finished before the clock stops, so queued work is not left to the next frame. In a loop, the
// engine draws the picture from a panel through its main loop and SDL_Renderer in a loop of its
// own; both are timed from one pass start to the next, with a glFlush at each start and no wait.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bench {

inline constexpr std::string_view drawingWorkerSwitch = "--drawing-worker";

enum class Renderer : std::int32_t { engine, sdl };
enum class SheetOrder : std::int32_t { alternating, grouped };

struct DrawingRequest {
    Renderer renderer = Renderer::engine;
    SheetOrder order = SheetOrder::alternating;
    std::int32_t sprites = 0;
    std::int32_t frames = 0; // 0 ends the worker
    std::int32_t loop = 0;   // 1: timed as passes of a loop
};

// The reply: frames nanosecond values, then the allocations (operator new) made while drawing them
// and the CPU time of the whole process (the driver's threads included) over them.
struct DrawingReplyTail {
    std::uint64_t allocations = 0;
    std::uint64_t cpuNs = 0;
};

// CPU time used by the process so far, every thread counted.
std::uint64_t processCpuNs();

// Whole transfers over a pipe; false at its end or on an error.
bool readPipe(int fd, void* data, std::size_t bytes);
bool writePipe(int fd, const void* data, std::size_t bytes);

// Serves requests from fd input, answers on fd output; first writes one status byte (1 ready).
int runDrawingWorker(int input, int output);

} // namespace bench
