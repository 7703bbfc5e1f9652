#include "engine/game/Graphics3D.h"

namespace vx::game {

Graphics3D::Graphics3D(GraphicDevice& device) : VertexAccepter3D(device) {}

Graphics3D::~Graphics3D() {
    flush();
}

} // namespace vx::game
