/*
 * Holds the known render, sampler and texture-stage states as three constant tables and offers
 * them as spans, plus a search by state number. DeviceState::defaults walks the tables to fill its
 * arrays, using each state number as an index, so a new row changes the starting state of a device
 * as well as what findState recognises. The arrays have static storage, which keeps the spans and
 * any entry pointer valid for the whole run.
 */
#include "platform/gfx/StateTables.h"

#include "platform/gfx/Types.h"

#include <algorithm>

namespace platform::gfx {
namespace {

// Values are raw 32-bit words, so float states go through floatBits: the FOGEND default 1.0f is
// stored as 0x3F800000, not as 1. The ZENABLE value here is replaced in DeviceState::defaults
// according to the depth-stencil setting.
constexpr StateEntry renderStates[] = {
    {D3DRS_ZENABLE, "ZENABLE", D3DZB_TRUE},
    {D3DRS_ZWRITEENABLE, "ZWRITEENABLE", 1},
    {D3DRS_ALPHATESTENABLE, "ALPHATESTENABLE", 0},
    {D3DRS_SRCBLEND, "SRCBLEND", D3DBLEND_ONE},
    {D3DRS_DESTBLEND, "DESTBLEND", D3DBLEND_ZERO},
    {D3DRS_CULLMODE, "CULLMODE", D3DCULL_CCW},
    {D3DRS_ZFUNC, "ZFUNC", D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, "ALPHAREF", 0},
    {D3DRS_ALPHAFUNC, "ALPHAFUNC", D3DCMP_ALWAYS},
    {D3DRS_ALPHABLENDENABLE, "ALPHABLENDENABLE", 0},
    {D3DRS_FOGENABLE, "FOGENABLE", 0},
    {D3DRS_SPECULARENABLE, "SPECULARENABLE", 0},
    {D3DRS_FOGCOLOR, "FOGCOLOR", 0},
    {D3DRS_FOGTABLEMODE, "FOGTABLEMODE", D3DFOG_NONE},
    {D3DRS_FOGSTART, "FOGSTART", floatBits(0.0f)},
    {D3DRS_FOGEND, "FOGEND", floatBits(1.0f)},
    {D3DRS_LIGHTING, "LIGHTING", 1},
    {D3DRS_AMBIENT, "AMBIENT", 0},
    {D3DRS_FOGVERTEXMODE, "FOGVERTEXMODE", D3DFOG_NONE},
    {D3DRS_COLORVERTEX, "COLORVERTEX", 1},
    {D3DRS_NORMALIZENORMALS, "NORMALIZENORMALS", 0},
    {D3DRS_DIFFUSEMATERIALSOURCE, "DIFFUSEMATERIALSOURCE", D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, "SPECULARMATERIALSOURCE", D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, "AMBIENTMATERIALSOURCE", D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, "EMISSIVEMATERIALSOURCE", D3DMCS_MATERIAL},
};

// These values apply alike to every sampler; state numbers must stay below 8, the length of each
// per-sampler array in DeviceState.
constexpr StateEntry samplerStates[] = {
    {D3DSAMP_ADDRESSU, "ADDRESSU", D3DTADDRESS_WRAP}, {D3DSAMP_ADDRESSV, "ADDRESSV", D3DTADDRESS_WRAP},
    {D3DSAMP_BORDERCOLOR, "BORDERCOLOR", 0},          {D3DSAMP_MAGFILTER, "MAGFILTER", D3DTEXF_POINT},
    {D3DSAMP_MINFILTER, "MINFILTER", D3DTEXF_POINT},  {D3DSAMP_MIPFILTER, "MIPFILTER", D3DTEXF_NONE},
};

// The same limit of 8 holds here. COLOROP and ALPHAOP as listed survive only in stage 0, since
// DeviceState::defaults disables both for stages 1 to 7.
constexpr StateEntry stageStates[] = {
    {D3DTSS_COLOROP, "COLOROP", D3DTOP_MODULATE},   {D3DTSS_COLORARG1, "COLORARG1", D3DTA_TEXTURE},
    {D3DTSS_COLORARG2, "COLORARG2", D3DTA_CURRENT}, {D3DTSS_ALPHAOP, "ALPHAOP", D3DTOP_SELECTARG1},
    {D3DTSS_ALPHAARG1, "ALPHAARG1", D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, "ALPHAARG2", D3DTA_CURRENT},
};

} // namespace

std::span<const StateEntry> renderStateTable() {
    return renderStates;
}
std::span<const StateEntry> samplerStateTable() {
    return samplerStates;
}
std::span<const StateEntry> textureStageStateTable() {
    return stageStates;
}

// Linear search, which suits tables this small and lets rows stand in any order; the first match
// wins. The result points into the table passed in, so it lives as long as that table does.
const StateEntry* findState(std::span<const StateEntry> table, std::uint32_t state) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [state](const StateEntry& entry) { return entry.state == state; });
    return found == table.end() ? nullptr : &*found;
}

} // namespace platform::gfx
