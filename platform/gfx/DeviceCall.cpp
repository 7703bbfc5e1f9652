/*
 * Translates an operation code into the fixed text used for it in call traces, by direct array
 * lookup.
 */
#include "platform/gfx/DeviceCall.h"

namespace platform::gfx {

const char* deviceOpName(DeviceOp op) {
    // Entries must stand in the order of DeviceOp, because the enumerator's value is the index:
    // Reset is 1 and picks names[1].
    static constexpr const char* names[] = {
        "TestCooperativeLevel",
        "Reset",
        "Present",
        "Clear",
        "BeginScene",
        "EndScene",
        "GetDeviceCaps",
        "SetRenderState",
        "SetSamplerState",
        "SetTextureStageState",
        "SetTransform",
        "SetViewport",
        "SetMaterial",
        "SetLight",
        "LightEnable",
        "SetFVF",
        "CreateTexture",
        "CreateVertexBuffer",
        "CreateIndexBuffer",
        "UpdateTexture",
        "SetTexture",
        "SetStreamSource",
        "SetIndices",
        "DrawPrimitiveUP",
        "DrawIndexedPrimitive",
        "LockRect",
        "UnlockRect",
        "Lock",
        "Unlock",
    };
    // Catches a missing or surplus name, but not two swapped ones; it relies on Unlock staying the
    // last enumerator.
    static_assert(std::size(names) == static_cast<std::size_t>(DeviceOp::Unlock) + 1);
    return names[static_cast<std::size_t>(op)];
}

} // namespace platform::gfx
