#pragma once
// One device call as the backends see it before it runs: what the recording backend logs and
// what a scripted result can answer in place of the device.
#include <array>
#include <cstdint>
#include <span>

namespace platform::gfx {

enum class DeviceOp {
    TestCooperativeLevel,
    Reset,
    Present,
    Clear,
    BeginScene,
    EndScene,
    GetDeviceCaps,
    SetRenderState,
    SetSamplerState,
    SetTextureStageState,
    SetTransform,
    SetViewport,
    SetMaterial,
    SetLight,
    LightEnable,
    SetFVF,
    CreateTexture,
    CreateVertexBuffer,
    CreateIndexBuffer,
    UpdateTexture,
    SetTexture,
    SetStreamSource,
    SetIndices,
    DrawPrimitiveUP,
    DrawIndexedPrimitive,
    LockRect,
    UnlockRect,
    Lock,
    Unlock,
};

// Name of the Direct3D call, e.g. "SetRenderState".
const char* deviceOpName(DeviceOp op);

struct DeviceCall {
    DeviceOp op;
    // Integer arguments in the order of the call; resources appear as their id (0 for none).
    std::array<std::uint64_t, 6> args{};
    std::uint32_t argCount = 0;
    // Bytes the call passes by pointer (vertices, matrix, viewport, material, light), or empty.
    std::span<const std::uint8_t> data;
};

} // namespace platform::gfx
