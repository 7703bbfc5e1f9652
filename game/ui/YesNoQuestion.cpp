/*
 * Steps a two-answer box through three countdowns: opening, closing and accepting. step checks
 * them in that order and reads keys only when all are zero, while draw takes its fades from the
 * same counters. A result other than none is returned once, by the call that brings a countdown to
 * zero.
 */
#include "game/ui/YesNoQuestion.h"

#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {

YesNoQuestion::YesNoQuestion(const char16_t* background, std::int32_t noFrames)
    : noFrames_(noFrames), background_(menuFile(background)),
      cursor_(menuFile(u"data/menu/gotitle_cursor.png")) {
    playMenuSound(MenuSound::enter);
}

YesNoQuestion::Outcome YesNoQuestion::step(const MenuKeys& keys) {
    if (openDelay > 0) {
        --openDelay;
        return Outcome::none;
    }
    if (closeDelay > 0) {
        return --closeDelay == 0 ? Outcome::closed : Outcome::none;
    }
    if (acceptDelay > 0) {
        return --acceptDelay == 0 ? Outcome::accepted : Outcome::none;
    }
    // Left and Right in the same frame toggle twice and leave the answer as it was.
    for (UIKey key : {UIKey::Left, UIKey::Right}) {
        if (keys.isPressed(key)) {
            yesSelected = !yesSelected;
            playMenuSound(MenuSound::cursor);
        }
    }
    const bool decide = keys.isPressed(UIKey::Decide);
    if (decide || keys.isPressed(UIKey::Cancel)) {
        if (decide && yesSelected) {
            acceptDelay = fadeFrames;
        } else {
            // noFrames_ must be positive, because closed is reported only by counting down to
            // zero.
            closeDelay = noFrames_;
        }
        playMenuSound(MenuSound::cancel);
    }
    return Outcome::none;
}

void YesNoQuestion::draw(vx::game::Graphics2D& graphics) const {
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    drawCentred(graphics, background_, 400, 300);
    drawMenuImageCentred(graphics, caption, 400, 250);
    graphics.drawImage(cursor_, false, yesSelected ? 226.0f : 480.0f, 306.0f);
    if (acceptDelay > 0) {
        // The black grows as the delay falls: 10 gives alpha 0, 4 gives 153 and 1 gives 229. It is
        // drawn last to cover the box.
        const auto alpha =
            static_cast<std::uint32_t>(std::clamp((fadeFrames - acceptDelay) * 255 / fadeFrames, 0, 255));
        fillScreen(graphics, vx::game::Color::fromArgb(alpha, 0, 0, 0));
    }
}

} // namespace tesk
