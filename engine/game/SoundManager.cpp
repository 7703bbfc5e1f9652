#include "engine/game/SoundManager.h"

#include "engine/core/ErrorHandler.h"

namespace vx::game {
namespace {

SoundDevicePtr openDevice() {
    SoundDevicePtr device = detail::shareSoundObject(platform::snd::createSoundDevice());
    if (!device) {
        fatalError(u"サウンドデバイスの取得に失敗しました。");
    }
    // Every buffer goes to one mixed output here, so no window takes the device over.
    if (device->setCooperativeLevel(nullptr, platform::snd::CooperativeLevel::priority) !=
        platform::snd::Result::ok) {
        fatalError(u"サウンドデバイスの初期化に失敗しました。");
    }
    return device;
}

// Hook into the application object's update listeners (walked after the panel tree's update).
// Until that object exists, whoever runs the main loop calls onFrame itself.
void joinUpdateListeners(FrameListener&) {}
void leaveUpdateListeners(FrameListener&) {}

} // namespace

SoundManager::SoundManager() : BasicSoundManager(openDevice()) {
    joinUpdateListeners(*this);
}

SoundManager::~SoundManager() {
    leaveUpdateListeners(*this);
}

} // namespace vx::game
