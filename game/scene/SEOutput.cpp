/*
 * Sends a sound effect to the installed output if there is one, and otherwise to the sound manager
 * with a newly opened decoder. While an output is installed, playSoundEffect() opens no archive
 * entry.
 */
#include "game/scene/SEOutput.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/SoundManager.h"
#include "engine/game/WaveDecoder.h"

#include <utility>

namespace tesk {

namespace {
SEOutput* installedOutput = nullptr;
} // namespace

SEOutput* setSEOutput(SEOutput* output) {
    return std::exchange(installedOutput, output);
}

vx::game::SoundDecoderPtr openWave(const vx::WString& name) {
    // A stream of its own for each call lets overlapping plays of one name read independently.
    vx::SharedPtr<vx::InStream, 1> stream = vx::makeShared<vx::ArcInStream, 1>(name);
    return vx::makeShared<vx::game::WaveDecoder, 1>(std::move(stream));
}

vx::SharedPtr<vx::game::SoundPlayer> playSoundEffect(const vx::WString& name, float volume, float pan) {
    if (installedOutput != nullptr) {
        return installedOutput->play(name, volume, pan);
    }
    return vx::game::SoundManager::instance().playSE(openWave(name), volume, pan);
}

} // namespace tesk
