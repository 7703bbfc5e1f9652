/*
 * Appends voice requests to a list in call order instead of playing them; the pan is not kept.
 */
#include "tests/support/game/RecordingVoices.h"

namespace tesk::test {

void RecordingVoices::playVoice(std::int32_t channel, const vx::WString& path, std::int32_t priority,
                                bool replaceEqual, float volume, float /*pan*/) {
    requests.push_back({channel, std::string(path.begin(), path.end()), priority, replaceEqual, volume});
}

} // namespace tesk::test
