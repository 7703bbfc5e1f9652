#pragma once
// Where the resource sets' sound effects go: a fresh WAV decoder over the archive entry, played by
// the sound manager, unless a test has installed an output of its own.
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/SoundDecoder.h"

namespace vx::game {
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class SEOutput {
public:
    virtual vx::SharedPtr<vx::game::SoundPlayer> play(const vx::WString& name, float volume, float pan) = 0;

protected:
    ~SEOutput() = default;
};

// Null restores the sound manager. The output must outlive its installation. Returns the output
// installed before, for the caller to put back.
SEOutput* setSEOutput(SEOutput* output);
// A WAV decoder over a new archive stream of the entry; a missing entry is fatal.
vx::game::SoundDecoderPtr openWave(const vx::WString& name);
// Through the installed output, else the sound manager's effect player.
vx::SharedPtr<vx::game::SoundPlayer> playSoundEffect(const vx::WString& name, float volume, float pan);

} // namespace tesk
