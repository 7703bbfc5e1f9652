/*
 * Builds the state block a device starts from and turns a vertex format code into byte offsets.
 * The state defaults come from the shared state tables, then a few entries are overridden where
 * they depend on the present parameters or the stage number. The vertex layout is computed from
 * the format bits alone and touches no device state.
 */
#include "platform/gfx/DeviceState.h"

#include "platform/gfx/StateTables.h"

namespace platform::gfx {

DeviceState DeviceState::defaults(const PresentParameters& parameters) {
    DeviceState state;
    for (const StateEntry& entry : renderStateTable()) {
        // The state number itself is the index, unchecked, so table entries must stay below the
        // array size. States without an entry keep the zero of the array's initializer.
        state.renderStates[entry.state] = entry.defaultValue;
    }
    // Must follow the loop, which has just written the table's own ZENABLE value.
    state.renderStates[D3DRS_ZENABLE] = parameters.enableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    for (std::uint32_t stage = 0; stage < kStageCount; ++stage) {
        for (const StateEntry& entry : samplerStateTable()) {
            state.samplerStates[stage][entry.state] = entry.defaultValue;
        }
        for (const StateEntry& entry : textureStageStateTable()) {
            state.stageStates[stage][entry.state] = entry.defaultValue;
        }
        if (stage > 0) {
            state.stageStates[stage][D3DTSS_COLOROP] = D3DTOP_DISABLE;
            state.stageStates[stage][D3DTSS_ALPHAOP] = D3DTOP_DISABLE;
        }
    }
    state.viewport = Viewport{0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0.0f, 1.0f};
    return state;
}

// Offsets accumulate in the fixed order position, normal, diffuse, texture coordinates; absent
// parts keep offset -1. XYZ with all three gives normal 12, diffuse 24, texture 28 and size 36;
// XYZRHW with diffuse and texture gives 16, 20 and 28.
VertexLayout VertexLayout::of(std::uint32_t fvf) {
    constexpr std::uint32_t known = D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    const std::uint32_t position = fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW);
    // Exactly one position flag is required: neither, both, or any unknown bit yields the empty
    // layout.
    if ((fvf & ~known) != 0 || (position != D3DFVF_XYZ && position != D3DFVF_XYZRHW)) {
        return {};
    }
    VertexLayout layout;
    layout.pretransformed = position == D3DFVF_XYZRHW;
    layout.positionSize = layout.pretransformed ? 4 : 3;
    std::uint32_t offset = layout.positionSize * 4;
    if ((fvf & D3DFVF_NORMAL) != 0) {
        layout.normalOffset = static_cast<std::int32_t>(offset);
        offset += 12;
    }
    if ((fvf & D3DFVF_DIFFUSE) != 0) {
        layout.diffuseOffset = static_cast<std::int32_t>(offset);
        offset += 4;
    }
    if ((fvf & D3DFVF_TEX1) != 0) {
        layout.texCoordOffset = static_cast<std::int32_t>(offset);
        offset += 8;
    }
    layout.size = offset;
    return layout;
}

} // namespace platform::gfx
