#pragma once
// The frame's 2D drawing surface, handed to every panel's draw2D. Its construction selects the 2D
// vertex format and states; its destruction flushes what is left.
#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"
#include "engine/game/VertexAccepter.h"

namespace vx::game {

class Image;

class Graphics2D final : public VertexAccepter {
public:
    explicit Graphics2D(GraphicDevice& device);
    ~Graphics2D();

    // Untextured, from (x - 0.5, y - 0.5) to (x + width - 0.5, y + height - 0.5), so that it covers
    // exactly the pixels of the rectangle.
    void fillRect(Color color, float x, float y, float width, float height);
    // Untextured, with its corners exactly at (left, top) and (right, bottom).
    void fillQuad(Color color, float left, float top, float right, float bottom);
    // Untextured, at the points as given.
    void fillTriangle(Color color, float x1, float y1, float x2, float y2, float x3, float y3);
    // The image's draw at (x, y); nothing for an empty pointer.
    void drawImage(const SharedPtr<Image>& image, bool flipX, float x, float y);
};

} // namespace vx::game
