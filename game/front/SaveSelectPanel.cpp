/*
 * Reads the slot files once, in the constructor, and keeps their labels as ready images, so the
 * screen shows the state found when it was made. update passes through a short dead time, then
 * either counts down to the game or reads the menu keys. cursor_ is at once the highlighted row
 * and the slot number handed to GamePanel. The fade is derived from the same two counters that
 * steer update.
 */
#include "game/front/SaveSelectPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "game/front/FrontEndSound.h"
#include "game/front/SaveSlotLabel.h"
#include "game/front/TitlePanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/GamePanel.h"
#include "game/scene/Screen.h"
#include "platform/sys/Directory.h"

namespace tesk {
namespace {

// One entry per slot is needed: if slotCount grows and this list does not, the missing tops are
// silently 0.
constexpr std::array<float, SaveSelectPanel::slotCount> slotTops{53.0f, 235.0f, 418.0f};
constexpr vx::game::Color selectionColor = 0x40FFFFFF;
constexpr vx::game::Color textColor = 0xFFFFFFFF;

vx::SharedPtr<vx::game::Image> makeText(std::u16string_view text, vx::game::Font* font) {
    return vx::makeShared<vx::game::StringImage>(vx::WString(text), font, textColor);
}

} // namespace

// The font is fetched in the initializer list because the body already passes it to makeText.
SaveSelectPanel::SaveSelectPanel()
    : font_(vx::game::detail::FontManager::instance().getFont(vx::WString(u"ＭＳ 明朝"), 30, 1,
                                                              vx::game::detail::fontBold)) {
    // A failure is left to the save, which makes the folder again when it writes.
    if (!platform::isDirectory(u"save")) {
        platform::createDirectory(u"save");
    }
    background_ = vx::makeShared<vx::game::FileImage>(u"data/system_graphic/save_panel.png");
    for (int slot = 0; slot < slotCount; ++slot) {
        const SlotLabel label = readSlotLabel(slotFileName(slot));
        SlotImages& images = slots_[static_cast<std::size_t>(slot)];
        switch (label.state) {
        case SaveSlotState::Saved:
            images.label = makeText(label.date, font_);
            // Only a saved slot gets this image, and drawSlot takes its presence as the sign to
            // use the two-line layout.
            images.playTime = makeText(label.playTime, font_);
            break;
        case SaveSlotState::Free:
            images.label = makeText(newGameText, font_);
            break;
        case SaveSlotState::Unreadable:
            images.label = makeText(unreadableText, font_);
            break;
        }
    }
}

void SaveSelectPanel::update() {
    // Keys count from the 20th pass on, while the fade-in still runs until frame 40.
    if (++frame_ < inputFrame) {
        return;
    }
    if (exitCountdown_ > 0) {
        // Decide sets the countdown to 20 and the game is entered 20 passes later. Returning here
        // keeps the keys unread meanwhile, so cursor_ cannot move off the chosen slot.
        if (--exitCountdown_ == 0) {
            enterGame();
        }
        return;
    }
    readMenuKeys();
}

void SaveSelectPanel::readMenuKeys() {
    const UIKeyManager& keys = UIKeyManager::instance();
    // The first key that applies wins.
    if (keys.isPressed(UIKey::Up)) {
        // Adding slotCount before the subtraction keeps the left side of % from going negative:
        // from 0 it gives (0 + 3 - 1) % 3 = 2, the last slot.
        cursor_ = (cursor_ + slotCount - 1) % slotCount;
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Down)) {
        cursor_ = (cursor_ + 1) % slotCount;
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Decide)) {
        exitCountdown_ = exitLength;
        playMenuSound(MenuSound::enter);
    } else if (keys.isPressed(UIKey::Cancel)) {
        replaceScreens(vx::makeShared<TitlePanel>());
        playMenuSound(MenuSound::cancel);
    }
}

void SaveSelectPanel::enterGame() {
    replaceScreens(vx::makeShared<GamePanel>(cursor_));
}

std::optional<int> SaveSelectPanel::fadeLevel() const {
    // The fade-in is tested first and so takes precedence over a running countdown. Frame 20 gives
    // 20 * 255 / 40 = 127.
    if (frame_ < fadeInLength) {
        return frame_ * 255 / fadeInLength;
    }
    if (exitCountdown_ > 0) {
        return exitFadeLevel(exitCountdown_, exitLength);
    }
    return std::nullopt;
}

void SaveSelectPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    tint.grey(fadeLevel());
    graphics.drawImage(background_, false, 0.0f, 0.0f);
    for (int slot = 0; slot < slotCount; ++slot) {
        drawSlot(graphics, slot);
    }
}

void SaveSelectPanel::drawSlot(vx::game::Graphics2D& graphics, int slot) const {
    // For slot 1 the top is 235: a saved slot has its date at 255 and its play time at 305, while
    // a single line sits at 285.
    const float top = slotTops[static_cast<std::size_t>(slot)];
    if (slot == cursor_) {
        graphics.fillRect(selectionColor, 105.0f, top, 592.0f, 132.0f);
    }
    const SlotImages& images = slots_[static_cast<std::size_t>(slot)];
    if (images.playTime) {
        graphics.drawImage(images.label, false, 155.0f, top + 20.0f);
        graphics.drawImage(images.playTime, false, 155.0f, top + 70.0f);
    } else {
        graphics.drawImage(images.label, false, 165.0f, top + 50.0f);
    }
}

} // namespace tesk
