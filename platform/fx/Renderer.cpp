/*
 * Chooses the backend of a new renderer: the installed factory, or ParticleRenderer when the
 * stored function is empty.
 */
#include "platform/fx/Renderer.h"

#include "platform/fx/runtime/ParticleRenderer.h"

namespace platform::fx {
namespace {

RendererFactory& installedFactory() {
    // Built on first use, so a factory can be installed even during static initialisation.
    static RendererFactory factory;
    return factory;
}

} // namespace

Renderer* Renderer::create(gfx::Device& device, std::int32_t maxSquares) {
    if (installedFactory()) {
        return installedFactory()(device, maxSquares);
    }
    return ParticleRenderer::make(device, maxSquares);
}

void setRendererFactory(RendererFactory factory) {
    installedFactory() = std::move(factory);
}

} // namespace platform::fx
