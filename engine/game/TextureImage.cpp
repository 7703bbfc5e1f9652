/*
 * Passes vertices on to the 2D or 3D batch together with the texture, fitting their coordinates to
 * the picture when it fills just part of the texture. Both draw methods go through addScaled,
 * which uses the factors worked out in the constructor.
 */
#include "engine/game/TextureImage.h"

#include "engine/game/Graphics2D.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/ImageVertices.h"

namespace vx::game {

TextureImage::TextureImage(SharedPtr<Texture>&& texture) : texture_(std::move(texture)) {
    const Texture& t = *texture_;
    padded_ = t.allocatedWidth() != t.usedWidth() || t.allocatedHeight() != t.usedHeight();
    if (padded_) {
        // Worked out once, so the texture needs its sizes by now. A picture 100 wide in a texture
        // 128 wide gives 0.78125.
        uScale_ = static_cast<float>(t.usedWidth()) / static_cast<float>(t.allocatedWidth());
        vScale_ = static_cast<float>(t.usedHeight()) / static_cast<float>(t.allocatedHeight());
    }
}

ImageSize TextureImage::getSize() const {
    return {texture_->usedWidth(), texture_->usedHeight()};
}

template <class V, class Batch>
void TextureImage::addScaled(Batch& batch, std::span<const V> vertices, std::uint32_t type) {
    if (!texture_->hasPicture()) {
        return;
    }
    if (!padded_) {
        batch.addVertices(texture_, type, vertices.data(), static_cast<std::uint32_t>(vertices.size()));
        return;
    }
    // The caller's vertices are const, so a copy is scaled: with a factor of 0.78125, a u of 1
    // lands on the picture's right edge.
    detail::VertexScratch<V> scaled(vertices);
    for (V& vertex : scaled.vertices()) {
        vertex.u *= uScale_;
        vertex.v *= vScale_;
    }
    batch.addVertices(texture_, type, scaled.vertices().data(), static_cast<std::uint32_t>(vertices.size()));
}

void TextureImage::drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices,
                                std::uint32_t type) {
    addScaled(graphics, vertices, type);
}

void TextureImage::drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                                  std::uint32_t type) {
    addScaled(graphics, vertices, type);
}

} // namespace vx::game
