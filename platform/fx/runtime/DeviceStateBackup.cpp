/*
 * Copies a fixed set of device states into members and writes them back. save and restore walk the
 * same key arrays, so the index alone ties a value to its state, and a key added in the header is
 * covered by both. Each restore needs its own save before it; texture, stage and sampler states
 * are those of stage 0.
 */
#include "platform/fx/runtime/DeviceStateBackup.h"

namespace platform::fx {

void DeviceStateBackup::save(gfx::Device& device) {
    for (std::size_t i = 0; i < renderStates_.size(); ++i) {
        device.getRenderState(kRenderStates[i], renderStates_[i]);
    }
    for (std::size_t i = 0; i < stageStates_.size(); ++i) {
        device.getTextureStageState(0, kStageStates[i], stageStates_[i]);
    }
    for (std::size_t i = 0; i < samplerStates_.size(); ++i) {
        device.getSamplerState(0, kSamplerStates[i], samplerStates_[i]);
    }
    gfx::Texture* texture = nullptr;
    device.getTexture(0, &texture);
    texture_ = gfx::Ref<gfx::Texture>(texture);
    device.getFVF(fvf_);
    device.getTransform(gfx::D3DTS_WORLD, world_);
}

void DeviceStateBackup::restore(gfx::Device& device) {
    for (std::size_t i = 0; i < renderStates_.size(); ++i) {
        device.setRenderState(kRenderStates[i], renderStates_[i]);
    }
    for (std::size_t i = 0; i < stageStates_.size(); ++i) {
        device.setTextureStageState(0, kStageStates[i], stageStates_[i]);
    }
    for (std::size_t i = 0; i < samplerStates_.size(); ++i) {
        device.setSamplerState(0, kSamplerStates[i], samplerStates_[i]);
    }
    device.setTexture(0, texture_.get());
    // Drops the reference, so the backup does not keep the texture alive between passes.
    texture_.reset();
    device.setFVF(fvf_);
    device.setTransform(gfx::D3DTS_WORLD, world_);
}

} // namespace platform::fx
