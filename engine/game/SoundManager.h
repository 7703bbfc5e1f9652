#pragma once
// The one owner of the sound device and of every sound player: music, sound effects and voices
// (BasicSoundManager). Made on first use, after the window; its onFrame runs after the panel tree's
// update.
#include "engine/core/Singleton.h"
#include "engine/game/BasicSoundManager.h"
#include "engine/game/SoundPlayer.h"

namespace vx::game {

class SoundManager final : public BasicSoundManager<SoundPlayer>, public Singleton<SoundManager> {
public:
    // Opens the sound device; without one the game cannot go on ("サウンドデバイスの取得に失敗しました。").
    SoundManager();
    ~SoundManager();
};

} // namespace vx::game
