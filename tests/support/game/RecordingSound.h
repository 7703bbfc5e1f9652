#pragma once
// Sound effects of the resource sets as a log of (file, volume, pan) in place of the sound device.
#include "game/scene/SEOutput.h"

#include <string>
#include <vector>

namespace tesk::test {

struct PlayedSound {
    std::string file;
    float volume;
    float pan;
    bool operator==(const PlayedSound&) const = default;
};

class RecordingSound final : public SEOutput {
public:
    RecordingSound() : previous_(setSEOutput(this)) {}
    ~RecordingSound() { setSEOutput(previous_); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    vx::SharedPtr<vx::game::SoundPlayer> play(const vx::WString& name, float volume, float pan) override;

    // The file names played since the last take.
    std::vector<std::string> takeFiles();

    std::vector<PlayedSound> played;

private:
    SEOutput* previous_;
};

} // namespace tesk::test
