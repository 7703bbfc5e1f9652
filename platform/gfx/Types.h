/*
 * The vocabulary shared by engine code and the device backend: calls report an HResult, states are
 * set as plain 32-bit values under enumerated keys, and structures carry lights, viewports and
 * presentation settings. Nothing here touches the graphics library, so other code can include it
 * freely. The numbers are part of the contract, because stored records and callers may hold them
 * as raw integers: append or add, but don't renumber.
 */
#pragma once
// Result codes, state enumerations and plain structures of the graphics device. They keep the
// numbering and layout of the Direct3D 9 interface the engine was written against, so engine code
// and ".vxm1" material records can use them unchanged.
#include <bit>
#include <cstdint>

namespace platform::gfx {

// Only a pointer is needed below, and Window.h includes this header, so including it here would
// make a cycle.
class Window;

// ---- results -------------------------------------------------------------------------------------

using HResult = std::int32_t;

// Success is zero or positive. The error values have their top bit set, so the cast to a signed
// 32-bit integer makes them negative: 0x88760868 becomes -2005530520, which failed() detects by
// sign alone.
constexpr HResult D3D_OK = 0;
constexpr HResult D3DERR_DEVICELOST = static_cast<HResult>(0x88760868u);
constexpr HResult D3DERR_DEVICENOTRESET = static_cast<HResult>(0x88760869u);
constexpr HResult D3DERR_NOTAVAILABLE = static_cast<HResult>(0x8876086Au);
constexpr HResult D3DERR_INVALIDCALL = static_cast<HResult>(0x8876086Cu);
constexpr HResult D3DERR_OUTOFVIDEOMEMORY = static_cast<HResult>(0x8876017Cu);
constexpr HResult D3DERR_DRIVERINTERNALERROR = static_cast<HResult>(0x88760827u);

// Tests the sign rather than equality with D3D_OK, so a positive status also counts as success.
constexpr bool succeeded(HResult result) {
    return result >= 0;
}
constexpr bool failed(HResult result) {
    return result < 0;
}

// ---- formats, pools, usage, locks ------------------------------------------------------------------

enum Format : std::uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
};

enum Pool : std::uint32_t {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

// Usage and lock values are single bits to be joined with OR and tested with a mask.
constexpr std::uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr std::uint32_t D3DUSAGE_DYNAMIC = 0x200;

constexpr std::uint32_t D3DLOCK_READONLY = 0x10;
// A promise by the caller not to touch data that earlier draws may still be reading;
// D3DLOCK_DISCARD instead gives up the old contents altogether.
constexpr std::uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
constexpr std::uint32_t D3DLOCK_DISCARD = 0x2000;

// ---- vertex formats ------------------------------------------------------------------------------------

constexpr std::uint32_t D3DFVF_XYZ = 0x2;
// Alternative to D3DFVF_XYZ, not an addition: the position is already in screen space. With
// diffuse colour and one texture coordinate set the format is 0x4 | 0x40 | 0x100 = 0x144.
constexpr std::uint32_t D3DFVF_XYZRHW = 0x4;
constexpr std::uint32_t D3DFVF_NORMAL = 0x10;
constexpr std::uint32_t D3DFVF_DIFFUSE = 0x40;
constexpr std::uint32_t D3DFVF_TEX1 = 0x100;

// A list takes three vertices for each triangle; strips and fans take three for the first and one
// for each further one, so six vertices give two triangles or four.
enum PrimitiveType : std::uint32_t {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// ---- render states -----------------------------------------------------------------------------------

enum RenderState : std::uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    // GLDevice uses the low eight bits only, on the same 0 to 255 scale as a colour's alpha byte.
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36, // float bits, see floatBits
    D3DRS_FOGEND = 37,   // float bits
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
};

// Render states that carry a float pass its bits.
constexpr std::uint32_t floatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
// Inverse of floatBits; a round trip gives back the same value.
constexpr float bitsFloat(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

constexpr std::uint32_t D3DZB_FALSE = 0;
constexpr std::uint32_t D3DZB_TRUE = 1;

enum Blend : std::uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    // With D3DBLEND_INVSRCALPHA as destination factor, a fragment of alpha 0 leaves the target
    // unchanged; GLDevice::alphaTestIdle relies on this.
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
};

// Names the winding that is dropped, not the one that is kept.
enum Cull : std::uint32_t {
    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,
};

// The matching D3DPCMPCAPS bit is 1 << (function - 1): D3DCMP_GREATEREQUAL is 7, giving 1 << 6 =
// 0x40. Keep both lists in the same order.
enum CompareFunction : std::uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

enum FogMode : std::uint32_t {
    D3DFOG_NONE = 0,
    D3DFOG_EXP = 1,
    D3DFOG_EXP2 = 2,
    D3DFOG_LINEAR = 3,
};

enum MaterialColorSource : std::uint32_t {
    D3DMCS_MATERIAL = 0,
    D3DMCS_COLOR1 = 1,
    D3DMCS_COLOR2 = 2,
};

// ---- sampler and texture-stage states ----------------------------------------------------------------

enum SamplerState : std::uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};

enum TextureAddress : std::uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};

enum TextureFilter : std::uint32_t {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

enum TextureStageState : std::uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};

enum TextureOp : std::uint32_t {
    // Ends the chain of stages: this stage and those after it add nothing.
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

constexpr std::uint32_t D3DTA_DIFFUSE = 0;
constexpr std::uint32_t D3DTA_CURRENT = 1;
constexpr std::uint32_t D3DTA_TEXTURE = 2;

// ---- transforms, clears, lights --------------------------------------------------------------------

enum TransformState : std::uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    // Far from the other two, so these values can't index a small array directly.
    D3DTS_WORLD = 256,
};

// Bits to be combined; a clear may name several buffers in one call.
constexpr std::uint32_t D3DCLEAR_TARGET = 0x1;
constexpr std::uint32_t D3DCLEAR_ZBUFFER = 0x2;
constexpr std::uint32_t D3DCLEAR_STENCIL = 0x4;

enum LightType : std::uint32_t {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

struct ColorValue {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Same 17 floats as a material record of a model file.
struct Material {
    // The order of members is the order in the record, so moving one would swap colours without an
    // error.
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0.0f;
};
// Four colours of four floats and the power make 17 * 4 = 68 bytes. Added members or padding would
// break the match with the stored record, and the build stops here.
static_assert(sizeof(Material) == 68);

struct Light {
    LightType type = D3DLIGHT_DIRECTIONAL;
    ColorValue diffuse, specular, ambient;
    Vector3 position, direction;
    float range = 0.0f, falloff = 0.0f;
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float theta = 0.0f, phi = 0.0f;
};

// ---- device, present, caps ---------------------------------------------------------------------------

enum DeviceType : std::uint32_t {
    D3DDEVTYPE_HAL = 1,
};

constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

constexpr std::uint32_t D3DADAPTER_DEFAULT = 0;

enum SwapEffect : std::uint32_t {
    D3DSWAPEFFECT_DISCARD = 1,
};

constexpr std::uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr std::uint32_t D3DPRESENT_INTERVAL_ONE = 1;
// The top bit alone, which needs an unsigned type. GLDevice turns it into swap interval 0 and any
// other value into 1.
constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// GLDevice::create passes this to completeParameters before it reads the sizes, so the zero and
// unknown defaults are not final values there.
struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    Format backBufferFormat = D3DFMT_UNKNOWN;
    std::uint32_t backBufferCount = 1;
    std::uint32_t multiSampleType = 0;
    std::uint32_t multiSampleQuality = 0;
    SwapEffect swapEffect = D3DSWAPEFFECT_DISCARD;
    Window* deviceWindow = nullptr;
    bool windowed = true;
    // Decides whether the back buffer gets a depth buffer; without one GLDevice neither counts
    // depth writes nor draws straight into the window.
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = D3DFMT_UNKNOWN;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRateInHz = 0;
    std::uint32_t presentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0; // 0 when the system does not know it
    Format format = D3DFMT_UNKNOWN;
};

constexpr std::uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
constexpr std::uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x20;

constexpr std::uint32_t D3DPCMPCAPS_NEVER = 0x1;
constexpr std::uint32_t D3DPCMPCAPS_LESS = 0x2;
constexpr std::uint32_t D3DPCMPCAPS_EQUAL = 0x4;
constexpr std::uint32_t D3DPCMPCAPS_LESSEQUAL = 0x8;
constexpr std::uint32_t D3DPCMPCAPS_GREATER = 0x10;
constexpr std::uint32_t D3DPCMPCAPS_NOTEQUAL = 0x20;
constexpr std::uint32_t D3DPCMPCAPS_GREATEREQUAL = 0x40;
constexpr std::uint32_t D3DPCMPCAPS_ALWAYS = 0x80;
// The eight bits above together: 0x01 through 0x80 add up to 0xFF.
constexpr std::uint32_t D3DPCMPCAPS_ALL = 0xFF;

// The defaults hold until a context exists; GLDevice::queryCaps then replaces both texture limits
// with the driver's own.
struct Caps {
    std::uint32_t textureCaps = 0;
    std::uint32_t alphaCmpCaps = D3DPCMPCAPS_ALL;
    std::uint32_t zCmpCaps = D3DPCMPCAPS_ALL;
    std::uint32_t maxActiveLights = 8;
    std::uint32_t maxTextureWidth = 4096;
    std::uint32_t maxTextureHeight = 4096;
};

struct Viewport {
    // Pixels of the back buffer, counted from its top left corner. The default size is empty, so
    // it must be set before it covers anything.
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct LockedRect {
    // Bytes from the start of one row to the next, which may exceed width times pixel size; step
    // rows by this.
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

struct RasterStatus {
    bool inVBlank = false;
    std::uint32_t scanLine = 0;
};

} // namespace platform::gfx
