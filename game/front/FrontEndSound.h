#pragma once
// The sounds of the front-end screens: menu effects at the screens' volume 0.7, centred, and Ogg
// sources for the title music and the logo voice.
#include "engine/game/SoundDecoder.h"

#include <cstdint>

namespace tesk {

enum class MenuSound { cursor, enter, cancel, ng, paper };

// "data/se/menu_cursor.wav", "menu_enter.wav", "menu_cancel.wav", "menu_ng.wav" or "paper.wav" at volume 0.7,
// pan 0, through the game's sound-effect output.
void playMenuSound(MenuSound sound);
// An Ogg decoder over a new archive stream of the entry (a missing entry is fatal); loopPoint in
// milliseconds, or OggDecoder::noLoop.
vx::game::SoundDecoderPtr openOgg(const char16_t* name, std::int32_t loopPoint);

} // namespace tesk
