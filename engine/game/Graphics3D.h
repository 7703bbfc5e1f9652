#pragma once
// The frame's 3D drawing surface, handed to every panel's draw3D. Its destruction flushes the
// batch and the effects still queued.
#include "engine/game/VertexAccepter.h"

namespace vx::game {

class Graphics3D : public VertexAccepter3D {
public:
    explicit Graphics3D(GraphicDevice& device);
    ~Graphics3D();
};

} // namespace vx::game
