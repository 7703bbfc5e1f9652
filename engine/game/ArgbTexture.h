#pragma once
// A texture filled from a buffer of Color values: setSize, then upload. Every upload goes through
// a system-memory staging texture of the allocated size into a new default-pool texture.
//
// A lost device takes the device texture away (onLost); what comes back at onReset is up to the
// derived class. While the device is lost an upload makes nothing: the onReset that follows
// fills the texture again.
#include "engine/game/DeviceLostListener.h"
#include "engine/game/Texture.h"

#include <cstdint>

namespace vx::game {

struct TextureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const TextureSize&) const = default;
};

class ArgbTexture : public Texture, public DeviceLostListener {
public:
    // Size of the device texture for a picture of width x height, under the device's texture
    // capabilities: sides raised to powers of two when POW2 is set, made square when SQUAREONLY is.
    static TextureSize allocatedSize(std::uint32_t width, std::uint32_t height, std::uint32_t textureCaps);

    // Records the picture's size and the device texture's size it needs.
    void setSize(std::uint32_t width, std::uint32_t height);
    // The used rectangle of pixels (rows stride values apart; pixelCount values in all) into a new
    // device texture, which replaces the old one. setSize comes first.
    void upload(const std::uint32_t* pixels, std::uint32_t pixelCount, std::uint32_t stride);

    void onLost() override;

protected:
    ArgbTexture() = default;
    ~ArgbTexture() = default;
};

} // namespace vx::game
