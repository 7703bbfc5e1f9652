#pragma once
// The two heroines' voice tables: path and priority by voice id.
#include "game/player/VoiceOutput.h"

#include <cstdint>
#include <span>

namespace tesk {

std::span<const VoiceLine> seraVoices(); // 78 ids
std::span<const VoiceLine> sakiVoices(); // 84 ids
// The line of an id; nullptr outside the table and for ids without a file.
const VoiceLine* findVoice(std::span<const VoiceLine> table, std::int32_t id);

// Plays the id's line of the table on the channel; nothing for an id without a line.
void playVoiceOf(std::span<const VoiceLine> table, std::int32_t channel, std::int32_t id, bool replaceEqual,
                 float volume, float pan);

} // namespace tesk
