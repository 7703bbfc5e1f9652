#pragma once
// Where the heroines' voice lines go: an Ogg decoder over the archive entry, played on the
// heroine's voice channel by the sound manager, unless a test has installed an output of its own.
#include "engine/core/WString.h"

#include <cstdint>

namespace tesk {

class VoiceOutput {
public:
    virtual void playVoice(std::int32_t channel, const vx::WString& path, std::int32_t priority,
                           bool replaceEqual, float volume, float pan) = 0;

protected:
    ~VoiceOutput() = default;
};

// Null restores the sound manager. The output must outlive its installation.
void setVoiceOutput(VoiceOutput* output);
void playVoiceLine(std::int32_t channel, const vx::WString& path, std::int32_t priority, bool replaceEqual,
                   float volume, float pan);

// One line of a heroine's voice table; an empty path has no file.
struct VoiceLine {
    const char16_t* path;
    std::int32_t priority;
};

} // namespace tesk
