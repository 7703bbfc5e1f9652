/*
 * Plays menu effects at one fixed volume and opens archive entries as Ogg decoders, each with a
 * stream of its own.
 */
#include "game/front/FrontEndSound.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "game/scene/SEOutput.h"

#include <array>

namespace tesk {
namespace {

constexpr float menuVolume = 0.7f;

// Indexed by the value of MenuSound, so the order must follow its enumerators: ng is 3 and picks
// menu_ng.wav.
constexpr std::array<const char16_t*, 5> menuSoundNames{
    u"data/se/menu_cursor.wav", u"data/se/menu_enter.wav", u"data/se/menu_cancel.wav",
    u"data/se/menu_ng.wav",     u"data/se/paper.wav",
};

} // namespace

void playMenuSound(MenuSound sound) {
    playSoundEffect(vx::WString(menuSoundNames[static_cast<std::size_t>(sound)]), menuVolume, 0.0f);
}

vx::game::SoundDecoderPtr openOgg(const char16_t* name, std::int32_t loopPoint) {
    return vx::makeShared<vx::game::OggDecoder, 1>(vx::makeShared<vx::ArcInStream, 1>(vx::WString(name)),
                                                   loopPoint);
}

} // namespace tesk
