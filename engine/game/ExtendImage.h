#pragma once
// Another image shown at a fixed size: draw stretches the whole source over that size (mirrored
// with flipX); the other draws take the fixed size and pass their coordinates to the source as
// they are, so they address the whole source.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

namespace vx::game {

class ExtendImage : public Image {
public:
    ExtendImage(SharedPtr<Image> source, ImageSize size);

    ImageSize getSize() const override { return size_; }
    void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) override;
    void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                        std::uint32_t type) override;
    void draw(Graphics2D& graphics, float x, float y, bool flipX) override;

private:
    SharedPtr<Image> source_;
    ImageSize size_;
};

} // namespace vx::game
