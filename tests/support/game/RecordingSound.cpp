/*
 * Logs sound requests in call order and returns an empty player pointer, so callers get no sound
 * to control.
 */
#include "tests/support/game/RecordingSound.h"

#include <utility>

namespace tesk::test {

vx::SharedPtr<vx::game::SoundPlayer> RecordingSound::play(const vx::WString& name, float volume, float pan) {
    played.push_back({std::string(name.begin(), name.end()), volume, pan});
    return {};
}

std::vector<std::string> RecordingSound::takeFiles() {
    std::vector<std::string> files;
    for (const PlayedSound& sound : played) {
        files.push_back(sound.file);
    }
    // Volumes and pans are dropped along with the names.
    played.clear();
    return files;
}

} // namespace tesk::test
