#pragma once
// The per-frame graphics object: made for each drawn frame, it holds the frame's 2D and 3D batch
// and is released before Present. Its destruction ends the 3D batch (flush, the effects still
// queued, its lights off), then flushes the 2D batch, then ends the scene if one was begun.
#include "engine/game/Graphics2D.h"
#include "engine/game/Graphics3D.h"

#include <boost/noncopyable.hpp>

#include <optional>

namespace vx::game {

class GraphicManager;

class GraphicDevice : private boost::noncopyable {
public:
    explicit GraphicDevice(GraphicManager& manager);
    ~GraphicDevice();

    GraphicManager& manager() const { return manager_; }
    Graphics2D& graphics2D();
    Graphics3D& graphics3D();

    // The device holds the 3D setup (vertex format and states) rather than the 2D one.
    bool states3D = false;

private:
    GraphicManager& manager_;
    std::optional<Graphics2D> graphics2D_;
    std::optional<Graphics3D> graphics3D_;
};

} // namespace vx::game
