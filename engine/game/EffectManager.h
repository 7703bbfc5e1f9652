#pragma once
// The engine's side of the particle runtime: makes and configures the runtime's manager and its
// renderer on the graphics device, feeds them effect files from the archive and textures from the
// texture cache, ties the runtime's update bracket to the main loop, its camera and projection to
// the 3D batch, and its device buffers to the lost-device protocol. Made on first use (the first
// effect loaded), destroyed at exit.
//
// Instances advance only when their owners step them (EffectPlayback::update), and are drawn
// only when queued on a frame's Graphics3D, which hands its queue to drawPlaybacks.
//
// Should the renderer not start, effects load as nothing: playing them gives the runtime's
// invalid handle, on which every operation is ignored, and nothing is drawn.
#include "engine/core/Singleton.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/FrameListener.h"
#include "platform/fx/Manager.h"
#include "platform/fx/Renderer.h"

#include <glm/mat4x4.hpp>

namespace vx::game {

namespace detail {
class FileTextureLoader;
}

class EffectManager final : public DeviceLostListener, public Singleton<EffectManager> {
public:
    static constexpr std::int32_t maxInstances = 20000;
    static constexpr std::int32_t maxSquares = 20000;

    // The manager once made, until exit; null before: for callers that must not make it.
    static EffectManager* existing() { return existing_; }

    platform::fx::Manager& runtime() const { return *runtime_; }
    // False when the renderer could not start.
    bool rendererReady() const { return renderer_ != nullptr; }

    // The runtime's update bracket: opened at the start of every main-loop pass, closed late in
    // it. Owners that step an instance more than once in a pass close and reopen it around each
    // extra step.
    void beginUpdate();
    void endUpdate();

    // The view and projection the 3D batch last sent to the device.
    void setCamera(const glm::mat4& view);
    void setProjection(const glm::mat4& projection);

    // Draws the queued playbacks in queue order inside one rendering pass of the renderer, then
    // empties the queue (the last reference to a playback stops its instance there).
    void drawPlaybacks(EffectQueue& queue);

    void onLost() override;
    void onReset() override;

private:
    friend Singleton<EffectManager>;
    EffectManager();
    ~EffectManager();

    void configureRuntime();

    static inline EffectManager* existing_ = nullptr;

    platform::fx::Manager* runtime_ = nullptr;
    platform::fx::Renderer* renderer_ = nullptr;
    // Owned by the runtime; holds texture releases across a device loss.
    detail::FileTextureLoader* textureLoader_ = nullptr;

    // The frame listeners of the update bracket.
    struct BeginUpdate final : FrameListener {
        explicit BeginUpdate(EffectManager& owner) : owner(owner) {}
        void onFrame() override { owner.beginUpdate(); }
        EffectManager& owner;
    };
    struct EndUpdate final : FrameListener {
        explicit EndUpdate(EffectManager& owner) : owner(owner) {}
        void onFrame() override { owner.endUpdate(); }
        EffectManager& owner;
    };
    BeginUpdate beginUpdateListener_{*this};
    EndUpdate endUpdateListener_{*this};
};

} // namespace vx::game
