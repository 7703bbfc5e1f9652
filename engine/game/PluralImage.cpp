/*
 * Draws a composite by passing each call on to its parts in list order, so later parts are drawn
 * over earlier ones. The two vertex calls share one template that rewrites texture coordinates for
 * each part, while draw only works out positions. Nothing is cached between calls.
 */
#include "engine/game/PluralImage.h"

#include "engine/game/ImageVertices.h"

namespace vx::game {

PluralImage::PluralImage(Parts&& parts, ImageSize size) : parts_(std::move(parts)), size_(size) {}

// The composite's 0..1 coordinates become pixels, then a fraction of the part. With a composite
// 200 wide and a part 100 wide at x 50, u 0.5 gives (100 - 50) / 100 = 0.5, and u 0 gives -0.5.
template <class V, class Graphics>
void PluralImage::remapPerPart(Graphics& graphics, std::span<const V> vertices, std::uint32_t type) {
    detail::VertexScratch<V> copy(vertices);
    const std::span<V> remapped = copy.vertices();
    const auto width = static_cast<float>(size_.width);
    const auto height = static_cast<float>(size_.height);
    for (const Part& part : parts_) {
        const ImageSize partSize = part.image->getSize();
        // An empty part would make the divisions below divide by zero.
        if (partSize.width == 0 || partSize.height == 0) {
            continue;
        }
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // Reads from the untouched input, so one part's remapping never feeds into the next.
            remapped[i].u =
                (width * vertices[i].u - static_cast<float>(part.x)) / static_cast<float>(partSize.width);
            remapped[i].v =
                (height * vertices[i].v - static_cast<float>(part.y)) / static_cast<float>(partSize.height);
        }
        detail::passVertices(*part.image, graphics, remapped, type);
    }
}

void PluralImage::drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) {
    remapPerPart(graphics, vertices, type);
}

void PluralImage::drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                                 std::uint32_t type) {
    remapPerPart(graphics, vertices, type);
}

void PluralImage::draw(Graphics2D& graphics, float x, float y, bool flipX) {
    for (const Part& part : parts_) {
        // Signed: a part reaching past the composite's width lands left of it when mirrored.
        const std::int64_t offset =
            flipX ? std::int64_t{size_.width} - part.x - std::int64_t{part.image->getSize().width} : part.x;
        part.image->draw(graphics, x + static_cast<float>(offset), y + static_cast<float>(part.y), flipX);
    }
}

} // namespace vx::game
