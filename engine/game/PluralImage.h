#pragma once
// A composite of other images placed at offsets from its top-left corner, in the order given.
// draw draws each part in its own rectangle (mirrored in place with flipX); the other draws give
// every part the whole vertex run, remapped into the part's own coordinates, and leave it to the
// parts' textures what shows outside each part's rectangle.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

#include <cstdint>
#include <vector>

namespace vx::game {

class PluralImage : public Image {
public:
    struct Part {
        SharedPtr<Image> image;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    using Parts = std::vector<Part, AllocatorForSTL<Part>>;

    PluralImage(Parts&& parts, ImageSize size);

    ImageSize getSize() const override { return size_; }
    // Parts without pixels are left out.
    void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) override;
    void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                        std::uint32_t type) override;
    void draw(Graphics2D& graphics, float x, float y, bool flipX) override;

    const Parts& parts() const { return parts_; }

private:
    template <class V, class Graphics>
    void remapPerPart(Graphics& graphics, std::span<const V> vertices, std::uint32_t type);

    Parts parts_;
    ImageSize size_;
};

} // namespace vx::game
