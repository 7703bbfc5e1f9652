/*
 * Builds the two batches on construction and, on destruction, resets them by hand so that their
 * last draws come before endScene.
 */
#include "engine/game/GraphicDevice.h"

#include "engine/game/GraphicManager.h"

#include <cassert>

namespace vx::game {

GraphicDevice::GraphicDevice(GraphicManager& manager) : manager_(manager) {
    graphics2D_.emplace(*this);
    graphics3D_.emplace(*this);
}

GraphicDevice::~GraphicDevice() {
    // Left to the destruction of the members, both batches would end after endScene.
    graphics3D_.reset();
    graphics2D_.reset();
    manager_.endScene();
}

Graphics2D& GraphicDevice::graphics2D() {
    assert(graphics2D_);
    return *graphics2D_;
}

Graphics3D& GraphicDevice::graphics3D() {
    assert(graphics3D_);
    return *graphics3D_;
}

} // namespace vx::game
