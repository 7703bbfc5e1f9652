#include "game/ui/TitleBackPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "game/scene/FrontEndSound.h"
#include "game/scene/Screen.h"
#include "game/scene/TitlePanel.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {

TitleBackPanel::TitleBackPanel()
    : backgroundImage_(vx::makeShared<vx::game::FileImage>(u"data/menu/gotitle.png")),
      cursorImage_(vx::makeShared<vx::game::FileImage>(u"data/menu/gotitle_cursor.png")) {
    playMenuSound(MenuSound::enter);
}

void TitleBackPanel::update() {
    step(readMenuKeys());
}

void TitleBackPanel::step(const MenuKeys& keys) {
    if (openDelay_ > 0) {
        --openDelay_;
        return;
    }
    if (closeDelay_ > 0) {
        if (--closeDelay_ == 0) {
            close();
        }
        return;
    }
    if (leaveDelay_ > 0) {
        if (--leaveDelay_ == 0) {
            replaceScreens(vx::makeShared<TitlePanel>());
        }
        return;
    }
    for (UIKey key : {UIKey::Left, UIKey::Right}) {
        if (keys.isPressed(key)) {
            yesSelected_ = !yesSelected_;
            playMenuSound(MenuSound::cursor);
        }
    }
    if (keys.isPressed(UIKey::Decide)) {
        (yesSelected_ ? leaveDelay_ : closeDelay_) = fadeFrames;
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Cancel)) {
        closeDelay_ = fadeFrames;
        playMenuSound(MenuSound::cancel);
    }
}

void TitleBackPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay_, closeDelay_);
    drawCentred(graphics, backgroundImage_, 400, 300);
    graphics.drawImage(cursorImage_, false, yesSelected_ ? 226.0f : 480.0f, 306.0f);
    if (leaveDelay_ > 0) {
        const auto alpha = static_cast<std::uint32_t>(std::clamp((fadeFrames - leaveDelay_) * 255 / fadeFrames, 0, 255));
        fillScreen(graphics, vx::game::Color::fromArgb(alpha, 0, 0, 0));
    }
}

} // namespace tesk
