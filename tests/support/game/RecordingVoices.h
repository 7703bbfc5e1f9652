#pragma once
// The heroines' voice lines as a log of requests in place of the sound manager's voice channels.
#include "game/player/VoiceOutput.h"

#include <string>
#include <vector>

namespace tesk::test {

struct VoiceRequest {
    int channel;
    std::string path;
    int priority;
    bool replaceEqual;
    float volume;
};

class RecordingVoices final : public VoiceOutput {
public:
    RecordingVoices() { setVoiceOutput(this); }
    ~RecordingVoices() { setVoiceOutput(nullptr); }
    RecordingVoices(const RecordingVoices&) = delete;
    RecordingVoices& operator=(const RecordingVoices&) = delete;

    void playVoice(std::int32_t channel, const vx::WString& path, std::int32_t priority, bool replaceEqual,
                   float volume, float pan) override;

    std::vector<VoiceRequest> requests;
};

} // namespace tesk::test
