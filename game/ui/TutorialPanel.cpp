/*
 * Shows the manual as full-screen pictures that slide sideways when turned. The keys change the
 * page at once and start a slide counter; placement() works out from that counter where the old
 * and new pages stand.
 */
#include "game/ui/TutorialPanel.h"

#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"

#include <cmath>
#include <numbers>

namespace tesk {

TutorialPanel::TutorialPanel() {
    static constexpr const char16_t* names[pageCount] = {
        u"data/system_graphic/manual1.png", u"data/system_graphic/manual2.png",
        u"data/system_graphic/manual3.png", u"data/system_graphic/manual4.png",
        u"data/system_graphic/manual5.png",
    };
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i] = menuFile(names[i]);
    }
    playMenuSound(MenuSound::enter);
}

void TutorialPanel::update() {
    step(readMenuKeys());
}

// Does not check the range, so callers must make sure the new page exists. Clearing the other
// counter leaves one slide running when the direction changes halfway.
void TutorialPanel::turn(int step) {
    page += step;
    slideFromRight = step > 0 ? slideFrames : 0;
    slideFromLeft = step < 0 ? slideFrames : 0;
    playMenuSound(MenuSound::paper);
}

void TutorialPanel::step(const MenuKeys& keys) {
    if (MenuPanel::countDelays(*this, openDelay, closeDelay)) {
        return;
    }
    // Counted before the keys are read, so a turn made in this frame is drawn with its full
    // counter, the new page still off screen.
    slideFromRight -= slideFromRight > 0 ? 1 : 0;
    slideFromLeft -= slideFromLeft > 0 ? 1 : 0;
    if (keys.isPressed(UIKey::Left) && page > 0) {
        turn(-1);
    }
    if (keys.isPressed(UIKey::Right) && page < pageCount - 1) {
        turn(1);
    }
    if (keys.isPressed(UIKey::Decide)) {
        // On the last page Decide closes the manual; returning here keeps a Cancel in the same
        // frame from playing the sound twice.
        if (page == pageCount - 1) {
            closeDelay = MenuPanel::fadeFrames;
            playMenuSound(MenuSound::cancel);
            return;
        }
        turn(1);
    }
    if (keys.isPressed(UIKey::Cancel) || keys.isPressed(UIKey::Menu)) {
        closeDelay = MenuPanel::fadeFrames;
        playMenuSound(MenuSound::cancel);
    }
}

// The page number has already changed, so the outgoing page is the one before or after it. Ten
// frames into a forward turn the sine is about 0.707, which puts the old page near -566 and the
// new one near 234.
TutorialPanel::PagePlacement TutorialPanel::placement() const {
    const auto slide = [](std::int32_t left) {
        return std::sin(static_cast<float>(slideFrames - left) * std::numbers::pi_v<float> / 40.0f);
    };
    if (slideFromRight > 0) {
        const float s = slide(slideFromRight);
        return {page - 1, -800.0f * s, 800.0f - 800.0f * s};
    }
    if (slideFromLeft > 0) {
        const float s = slide(slideFromLeft);
        return {page + 1, 800.0f * s, 800.0f * s - 800.0f};
    }
    return {-1, 0.0f, 0.0f};
}

void TutorialPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    const PagePlacement at = placement();
    if (at.outgoing >= 0) {
        graphics.drawImage(pages_[static_cast<std::size_t>(at.outgoing)], false, at.outgoingX, 0.0f);
    }
    graphics.drawImage(pages_[static_cast<std::size_t>(page)], false, at.currentX, 0.0f);
}

} // namespace tesk
