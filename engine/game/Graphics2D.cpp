#include "engine/game/Graphics2D.h"

namespace vx::game {

Graphics2D::Graphics2D(GraphicDevice& device) : VertexAccepter(device) {}

Graphics2D::~Graphics2D() {
    flush();
}

} // namespace vx::game
