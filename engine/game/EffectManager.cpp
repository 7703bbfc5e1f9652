/*
 * Wires the particle runtime into the engine and drives it through each main-loop pass. The
 * constructor registers the two frame listeners, makes the runtime and its renderer and plugs in
 * the loaders. From then on the listeners open and close the runtime's update bracket, and
 * drawPlaybacks() draws whatever was queued. During a device loss the texture loader holds back
 * releases until beginUpdate() finds the device working again. A null renderer_ is a valid state:
 * camera, projection and drawing then do nothing.
 */
#include "engine/game/EffectManager.h"

#include "engine/game/Application.h"
#include "engine/game/EffectLoaders.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/TextureCache.h"

#include <glm/gtc/type_ptr.hpp>

#include <cassert>
#include <cstring>

namespace vx::game {

namespace {

static_assert(sizeof(platform::fx::Matrix44) == sizeof(glm::mat4), "the same 16 floats in the same order");

// Copied in memory order, without transposing: the k-th float of glm's column-major storage
// becomes the k-th float of the result.
platform::fx::Matrix44 runtimeMatrix(const glm::mat4& matrix) {
    platform::fx::Matrix44 result;
    std::memcpy(result.m, glm::value_ptr(matrix), sizeof result.m);
    return result;
}

} // namespace

EffectManager::EffectManager() {
    // Made first so that they outlive the manager: the cache holds the effects' textures.
    TextureCache::instance();
    Application& application = Application::instance();
    application.frameStartListeners().add(&beginUpdateListener_);
    application.lateUpdateListeners().add(&endUpdateListener_);

    runtime_ = platform::fx::Manager::create(maxInstances);
    assert(runtime_ != nullptr);
    GraphicManager& graphics = GraphicManager::instance();
    renderer_ = platform::fx::Renderer::create(*graphics.device(), maxSquares);
    // Has to run before onLost() below, which uses the texture loader pointer set in it.
    configureRuntime();
    if (graphics.deviceLost()) {
        // Made during a loss: the renderer's buffers wait for the reset.
        onLost();
    }
    // Set last, so existing() stays null while the constructor is still running.
    existing_ = this;
}

void EffectManager::configureRuntime() {
    runtime_->setEffectLoader(std::make_unique<detail::FileEffectLoader>());
    if (renderer_ != nullptr) {
        runtime_->setSpriteRenderer(renderer_->createSpriteRenderer());
        runtime_->setRibbonRenderer(renderer_->createRibbonRenderer());
        runtime_->setTrackRenderer(renderer_->createTrackRenderer());
        runtime_->setRingRenderer(renderer_->createRingRenderer());
        runtime_->setModelRenderer(renderer_->createModelRenderer());
    }
    auto textureLoader = std::make_unique<detail::FileTextureLoader>();
    // Taken before the move empties the unique_ptr. The runtime owns the loader, so this pointer
    // is good only until runtime_->destroy().
    textureLoader_ = textureLoader.get();
    runtime_->setTextureLoader(std::move(textureLoader));
    if (renderer_ != nullptr) {
        runtime_->setModelLoader(renderer_->createModelLoader());
    }
    // The engine's view and projection are left-handed.
    runtime_->setCoordinateSystem(platform::fx::CoordinateSystem::leftHanded);
}

EffectManager::~EffectManager() {
    // Cleared first, so callers that ask existing() during the teardown get null.
    existing_ = nullptr;
    Application& application = Application::instance();
    application.frameStartListeners().remove(&beginUpdateListener_);
    application.lateUpdateListeners().remove(&endUpdateListener_);
    // The runtime goes before the renderer, which made the sprite, ribbon, track, ring and model
    // renderers it was given.
    runtime_->destroy();
    if (renderer_ != nullptr) {
        renderer_->destroy();
    }
}

void EffectManager::beginUpdate() {
    if (!GraphicManager::instance().deviceLost()) {
        // The textures the effects did not load again after a reset go now.
        textureLoader_->releaseHeld();
    }
    runtime_->beginUpdate();
}

void EffectManager::endUpdate() {
    runtime_->endUpdate();
}

void EffectManager::setCamera(const glm::mat4& view) {
    if (renderer_ != nullptr) {
        renderer_->setCameraMatrix(runtimeMatrix(view));
    }
}

void EffectManager::setProjection(const glm::mat4& projection) {
    if (renderer_ != nullptr) {
        renderer_->setProjectionMatrix(runtimeMatrix(projection));
    }
}

// Without a renderer the queue is still emptied, so playbacks do not pile up in it from frame to
// frame.
void EffectManager::drawPlaybacks(EffectQueue& queue) {
    if (renderer_ != nullptr) {
        renderer_->beginRendering();
        for (const SharedPtr<EffectPlayback>& playback : queue) {
            runtime_->drawHandle(playback->handle());
        }
        runtime_->draw();
        renderer_->endRendering();
    }
    // Only after drawing: dropping the last reference to a playback stops its instance, and its
    // handle would then draw nothing.
    queue.clear();
}

void EffectManager::onLost() {
    textureLoader_->holdReleases();
    if (renderer_ != nullptr) {
        renderer_->onLostDevice();
    }
}

// The held textures are not given back here, since the effects may still have to load theirs
// again; beginUpdate() releases what is left.
void EffectManager::onReset() {
    if (renderer_ != nullptr) {
        renderer_->onResetDevice();
    }
}

} // namespace vx::game
