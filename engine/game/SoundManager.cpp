#include "engine/game/SoundManager.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/Application.h"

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

} // namespace

// Fades and recycling run after the panel tree's update. The application object is fetched here
// so that it is destroyed after the manager, which can then still leave its list.
SoundManager::SoundManager() : BasicSoundManager(openDevice()) {
    Application::instance().updateListeners().add(this);
}

SoundManager::~SoundManager() {
    Application::instance().updateListeners().remove(this);
}

} // namespace vx::game
