/*
 * Drives the voice, the change of screen and the brightness of the logo from one frame count.
 * update advances the count and fires the two events; draw2D asks fadeLevel, which depends on
 * nothing but the frame it is given.
 */
#include "game/front/LogoPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/SoundManager.h"
#include "game/front/FrontEndSound.h"
#include "game/front/TitlePanel.h"
#include "game/scene/Screen.h"
#include "platform/sys/Seed.h"

#include <algorithm>

namespace tesk {
namespace {

// One fair bit from the system's random source picks the heroine who speaks.
const char16_t* pickVoice() {
    platform::seedSource();
    return (platform::seedSource() & 1) == 0 ? u"data/voice/sera/sera083.ogg"
                                             : u"data/voice/saki/saki095.ogg";
}

} // namespace

LogoPanel::LogoPanel()
    : logo_(vx::makeShared<vx::game::FileImage>(u"data/system_graphic/veltrane_logo.png")) {}

void LogoPanel::update() {
    ++frame_;
    // The count rises by one per pass, so testing for equality makes the voice start exactly once.
    if (frame_ == voiceFrame) {
        // An effect, so it follows the effect volume rather than a voice channel.
        vx::game::SoundManager::instance().playSE(openOgg(pickVoice(), vx::game::OggDecoder::noLoop), 1.0f,
                                                  0.0f);
    }
    if (frame_ == switchFrame) {
        replaceScreens(vx::makeShared<TitlePanel>());
    }
}

std::optional<int> LogoPanel::fadeLevel(std::int32_t frame) {
    if (frame < 30) {
        // Negative results are cut to 0, which keeps the logo black up to frame 10. Frame 20 gives
        // 10 * 255 / 20 = 127.
        return std::max((frame - 10) * 255 / 20, 0);
    }
    if (frame < 70) {
        return std::nullopt;
    }
    // Frame 70 starts at 19 * 255 / 20 = 242 and frame 89 reaches 0; the cut at 0 holds black
    // until the switch on frame 100.
    return std::max((89 - frame) * 255 / 20, 0);
}

void LogoPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    tint.grey(fadeLevel(frame_));
    drawCentred(graphics, logo_, 400, 300);
}

} // namespace tesk
