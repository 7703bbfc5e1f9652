#include "engine/game/VertexAccepter.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Vertex2D.h"
#include "engine/game/Vertex3D.h"
#include "engine/game/Window.h"

namespace vx::game {

using namespace platform::gfx;

namespace {

void setVertexFormat(GraphicManager& manager, std::uint32_t format) {
    if (failed(manager.device()->setFVF(format))) {
        fatalError(u"FVFの設定に失敗しました。");
    }
}

// What 2D drawing needs apart from the z test.
void apply2DStates(GraphicManager& manager) {
    manager.setAddressMode(D3DTADDRESS_BORDER);
    manager.setFogEnabled(false);
    manager.setLighting(false);
    manager.setCullMode(D3DCULL_NONE);
}

} // namespace

namespace detail {

VertexAccepterBase::VertexAccepterBase(GraphicDevice& device)
    : device_(device), manager_(device.manager()), viewport_{0,
                                                             0,
                                                             Window::instance().backBufferWidth(),
                                                             Window::instance().backBufferHeight(),
                                                             0.0f,
                                                             1.0f} {}

bool VertexAccepterBase::flush() {
    if (recordCount_ == 0) {
        return false;
    }
    manager_.beginScene();
    applyStates();
    manager_.setViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    recordCount_ = 0;
    return true;
}

} // namespace detail

VertexAccepter::VertexAccepter(GraphicDevice& device) : VertexAccepterBase(device) {
    device_.states3D = false;
    setVertexFormat(manager_, Vertex2D::fvf);
    apply2DStates(manager_);
}

void VertexAccepter::applyStates() {
    if (!device_.states3D) {
        return;
    }
    device_.states3D = false;
    manager_.setZEnabled(false);
    setVertexFormat(manager_, Vertex2D::fvf);
    apply2DStates(manager_);
}

VertexAccepter3D::VertexAccepter3D(GraphicDevice& device) : VertexAccepterBase(device) {}

void VertexAccepter3D::applyStates() {
    if (!device_.states3D) {
        device_.states3D = true;
        setVertexFormat(manager_, Vertex3D::fvf);
    }
}

void VertexAccepter3D::flushWithEffects() {
    flush();
    manager_.device()->clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

} // namespace vx::game
