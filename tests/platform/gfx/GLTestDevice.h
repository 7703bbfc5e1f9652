#pragma once
// A GL device on a hidden SDL window for pixel tests, with the vertex records the engine uses.
#include "platform/gfx/gl/GLDevice.h"
#include "platform/gfx/gl/GLDirect3D.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace platform::gfx::testing {

struct Vertex2D {
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex2D) == 28);
constexpr std::uint32_t kFvf2D = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(kFvf2D == 0x144);

struct Vertex3D {
    float x, y, z, nx, ny, nz;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex3D) == 36);
constexpr std::uint32_t kFvf3D = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(kFvf3D == 0x152);

struct GLTarget {
    Ref<Direct3D> direct3D;
    Ref<Window> window;
    Ref<GLDevice> device;
};

// Back buffer of the given size with a D16 depth buffer; the window has the client size given.
GLTarget makeGLTarget(std::uint32_t width, std::uint32_t height, const WindowDesc& window);
GLTarget makeGLTarget(std::uint32_t width, std::uint32_t height);

// A default-pool texture filled through a system-memory one, as the engine uploads.
Ref<Texture> makeTexture(Device& device, std::uint32_t width, std::uint32_t height,
                         const std::vector<std::uint32_t>& texels);

// An axis-aligned 2D quad covering pixels [x, x + width) x [y, y + height) with texture
// coordinates u0..u1, v0..v1, as a 4-vertex strip.
std::vector<Vertex2D> quad2D(float x, float y, float width, float height, std::uint32_t colour,
                             float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);

// Sends blend mode 0..3 as the engine's graphics manager does.
void setBlendMode(Device& device, int mode);

// Channel-wise comparison of ARGB values within a tolerance (rasteriser rounding).
::testing::AssertionResult nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 1);

class GLDeviceTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kWidth = 64;
    static constexpr std::uint32_t kHeight = 64;

    void SetUp() override;

    Device& device() { return *target_.device; }
    // Clears to the colour and begins a scene with the 2D setup of the engine's 2D batch.
    void begin2D(std::uint32_t background = 0xFF000000u);
    // Clears to black and begins a scene drawing unlit 3D vertices in their diffuse colour through
    // the given transforms.
    void begin3D(const glm::mat4& view, const glm::mat4& projection, const glm::mat4& world);
    // Binds the texture with stage 0 modulating texture and diffuse, as the engine draws images.
    void modulate(Texture* texture);
    void draw(const std::vector<Vertex2D>& vertices);
    void draw(const std::vector<Vertex3D>& vertices, PrimitiveType type = D3DPT_TRIANGLELIST);
    // Ends the scene and reads the back buffer.
    void end();
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const;

    GLTarget target_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace platform::gfx::testing
