#pragma once
// The frame's 2D drawing surface, handed to every panel's draw2D. Its construction selects the 2D
// vertex format and states; its destruction flushes what is left.
#include "engine/game/VertexAccepter.h"

namespace vx::game {

class Graphics2D : public VertexAccepter {
public:
    explicit Graphics2D(GraphicDevice& device);
    ~Graphics2D();
};

} // namespace vx::game
