/*
 * Loads a particle effect into the runtime, starts playbacks of it, and drops and reloads its
 * resources around a device reset. The runtime's object is owned by the base class, so it exists
 * before the listener registers and is released after the listener has left. Without a ready
 * renderer the pointer stays null and the reset handlers do nothing.
 */
#include "engine/game/Effect.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/MakeShared.h"
#include "engine/game/EffectManager.h"
#include "engine/game/GraphicManager.h"
#include "platform/sys/Utf.h"

#include <cstdio>
#include <string>

namespace vx::game {

namespace detail {

RuntimeEffect::RuntimeEffect(const WString& name) {
    EffectManager& manager = EffectManager::instance();
    if (!manager.rendererReady()) {
        return;
    }
    std::string reason;
    effect_ = platform::fx::Effect::create(&manager.runtime(), name.c_str(), &reason);
    if (effect_ == nullptr) {
        // The runtime's reason goes to stderr only; the fatal message carries just the name.
        std::fprintf(stderr, "effect: \"%s\": %s\n", platform::toUtf8(name).c_str(), reason.c_str());
        fatalError((name + u" が読み込めません").c_str());
    }
}

RuntimeEffect::~RuntimeEffect() {
    if (effect_ != nullptr) {
        effect_->release();
    }
}

} // namespace detail

Effect::Effect(const WString& name) : RuntimeEffect(name) {
    if (effect_ != nullptr && GraphicManager::instance().deviceLost()) {
        // Loaded during a loss, so without device textures: the reset loads them.
        effect_->unloadResources();
    }
}

SharedPtr<EffectPlayback> Effect::play(float x, float y, float z) {
    platform::fx::Manager& runtime = EffectManager::instance().runtime();
    const platform::fx::Handle handle = runtime.play(effect_, x, y, z);
    // Takes the new playback out of the runtime's general drawing, so that it shows up only where
    // it is queued.
    runtime.setAutoDrawing(handle, false);
    return makeShared<EffectPlayback>(handle);
}

void Effect::onLost() {
    if (effect_ != nullptr) {
        effect_->unloadResources();
    }
}

void Effect::onReset() {
    if (effect_ != nullptr) {
        effect_->reloadResources();
    }
}

} // namespace vx::game
