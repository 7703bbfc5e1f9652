#pragma once
// The device states a rendering pass of the runtime changes, taken before the pass and put back
// after it, so the engine's cache of render states stays true. The view and projection transforms
// and the sampler filters are not kept: the engine sends those again after every effect pass; nor
// are the stream source and indices, which every indexed draw sets for itself.
#include "platform/gfx/Device.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>

namespace platform::fx {

class DeviceStateBackup {
public:
    static constexpr gfx::RenderState kRenderStates[] = {
        gfx::D3DRS_ZENABLE,  gfx::D3DRS_ZWRITEENABLE,     gfx::D3DRS_ZFUNC,    gfx::D3DRS_ALPHATESTENABLE,
        gfx::D3DRS_CULLMODE, gfx::D3DRS_ALPHABLENDENABLE, gfx::D3DRS_SRCBLEND, gfx::D3DRS_DESTBLEND,
        gfx::D3DRS_LIGHTING, gfx::D3DRS_FOGENABLE,
    };
    static constexpr gfx::TextureStageState kStageStates[] = {
        gfx::D3DTSS_COLOROP, gfx::D3DTSS_COLORARG1, gfx::D3DTSS_COLORARG2,
        gfx::D3DTSS_ALPHAOP, gfx::D3DTSS_ALPHAARG1, gfx::D3DTSS_ALPHAARG2,
    };
    static constexpr gfx::SamplerState kSamplerStates[] = {gfx::D3DSAMP_ADDRESSU, gfx::D3DSAMP_ADDRESSV};

    void save(gfx::Device& device);
    void restore(gfx::Device& device);

private:
    std::array<std::uint32_t, std::size(kRenderStates)> renderStates_{};
    std::array<std::uint32_t, std::size(kStageStates)> stageStates_{};
    std::array<std::uint32_t, std::size(kSamplerStates)> samplerStates_{};
    gfx::Ref<gfx::Texture> texture_;
    std::uint32_t fvf_ = 0;
    glm::mat4 world_{1.0f};
};

} // namespace platform::fx
