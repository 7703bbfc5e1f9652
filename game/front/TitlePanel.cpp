/*
 * Moves through three phases, fade-in, menu and fade-out, told apart by two countdowns. update
 * checks them in that order and returns early, so keys are read only when both are 0. While
 * another panel is front-most nothing advances, and the title goes on later from where it stood.
 * cursor_ holds the entry values 0, 2 and 4, which decide acts on and draw2D turns into a
 * position.
 */
#include "game/front/TitlePanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/SoundManager.h"
#include "engine/game/Window.h"
#include "game/front/FrontEndSound.h"
#include "game/front/SaveSelectPanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/Screen.h"
#include "game/ui/ConfigPanel.h"

namespace tesk {
namespace {

constexpr std::int32_t titleLoopPoint = 17470;
constexpr std::int32_t cursorStepY = 75;
constexpr std::int32_t firstCursorY = 358;

// Down steps 0 -> 2 -> 4 -> 0, Up the other way.
std::int32_t stepCursor(std::int32_t cursor, std::int32_t step) {
    // The added 6 keeps the sum from going negative: Up from 0 gives (0 - 2 + 6) % 6 = 4, and Down
    // from 4 gives 12 % 6 = 0.
    return (cursor + step + 6) % 6;
}

} // namespace

TitlePanel::TitlePanel()
    : titleImage_(vx::makeShared<vx::game::FileImage>(u"data/system_graphic/title.png")),
      cursorImage_(vx::makeShared<vx::game::FileImage>(u"data/system_graphic/title_cursor.png")) {
    vx::game::SoundManager::instance().playBGM(openOgg(u"data/title.ogg", titleLoopPoint));
}

void TitlePanel::update() {
    if (!isActive()) {
        return;
    }
    if (fadeInFrames_ > 0) {
        --fadeInFrames_;
        return;
    }
    // Start sets this to 20 and the slot screen comes 20 active passes later; the return below
    // keeps a second Decide from restarting the count.
    if (exitCountdown_ > 0) {
        if (--exitCountdown_ == 0) {
            replaceScreens(vx::makeShared<SaveSelectPanel>());
        }
        return;
    }
    readMenuKeys();
}

void TitlePanel::readMenuKeys() {
    const UIKeyManager& keys = UIKeyManager::instance();
    // Both directions in one pass move the cursor twice.
    if (keys.isPressed(UIKey::Down)) {
        cursor_ = stepCursor(cursor_, 2);
        playMenuSound(MenuSound::cursor);
    }
    if (keys.isPressed(UIKey::Up)) {
        cursor_ = stepCursor(cursor_, -2);
        playMenuSound(MenuSound::cursor);
    }
    // Read after the directions, so it acts on the entry that a direction key in the same pass has
    // just moved to.
    if (keys.isPressed(UIKey::Decide)) {
        decide();
    } else if (keys.isPressed(UIKey::Cancel)) {
        // Cancel only puts the cursor on the end entry; closing the game still takes a Decide.
        cursor_ = end;
        playMenuSound(MenuSound::cancel);
    }
}

void TitlePanel::decide() {
    switch (cursor_) {
    case start:
        playMenuSound(MenuSound::enter);
        exitCountdown_ = exitLength;
        break;
    case settings:
        vx::game::Window::instance().addChild(vx::makeShared<ConfigPanel>());
        break;
    default:
        vx::game::Window::instance().closeChildren();
        break;
    }
}

std::optional<int> TitlePanel::fadeLevel() const {
    if (fadeInFrames_ >= 1) {
        // With 10 frames left this gives 10 * 255 / 20 = 127, rising as the countdown falls.
        return (fadeInLength - fadeInFrames_) * 255 / fadeInLength;
    }
    if (exitCountdown_ >= 1) {
        return exitFadeLevel(exitCountdown_, exitLength);
    }
    return std::nullopt;
}

void TitlePanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    tint.grey(fadeLevel());
    graphics.drawImage(titleImage_, false, 0.0f, 0.0f);
    // The division comes first and turns 0, 2, 4 into rows 0, 1, 2, so the cursor is centred at y
    // 358, 433 or 508.
    drawCentred(graphics, cursorImage_, 400, firstCursorY + cursor_ / 2 * cursorStepY);
}

} // namespace tesk
