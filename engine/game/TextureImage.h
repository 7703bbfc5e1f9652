#pragma once
// The image of one texture. When the device texture is larger than the picture in it (padded),
// the image's 0..1 texture coordinates are scaled to the picture's part of the texture.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"
#include "engine/game/Texture.h"

namespace vx::game {

class TextureImage : public Image {
public:
    explicit TextureImage(SharedPtr<Texture>&& texture);

    // The texture's used size, read at each call.
    ImageSize getSize() const override;
    // A texture without a picture draws nothing.
    void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) override;
    void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                        std::uint32_t type) override;

    const SharedPtr<Texture>& texture() const { return texture_; }

private:
    template <class V, class Batch>
    void addScaled(Batch& batch, std::span<const V> vertices, std::uint32_t type);

    SharedPtr<Texture> texture_;
    float uScale_ = 1.0f;
    float vScale_ = 1.0f;
    bool padded_ = false;
};

} // namespace vx::game
