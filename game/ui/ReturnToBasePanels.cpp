#include "game/ui/ReturnToBasePanels.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "game/scene/FrontEndSound.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenDrawing.h"
#include "game/scene/UIKeyManager.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr std::int32_t fadeSteps = 10;

vx::game::Color blackAt(std::int32_t alpha) {
    return vx::game::Color::fromArgb(static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)), 0, 0, 0);
}

} // namespace

AskReturnKyotenPanel::AskReturnKyotenPanel(bool* requestFlag)
    : requestFlag_(requestFlag),
      backgroundImage_(vx::makeShared<vx::game::FileImage>(u"data/menu/ask.png")),
      cursorImage_(vx::makeShared<vx::game::FileImage>(u"data/menu/gotitle_cursor.png")) {
    static vx::game::Font* const questionFont =
        vx::game::detail::FontManager::instance().getFont(u"ＭＳ 明朝", 30, 0, vx::game::detail::fontBold);
    questionText_ = vx::makeShared<vx::game::StringImage>(vx::WString(u"拠点に戻りますか？"), questionFont,
                                                          vx::game::Color(0xFFFFFFFF));
    playMenuSound(MenuSound::enter);
}

void AskReturnKyotenPanel::update() {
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
    if (acceptDelay_ > 0) {
        if (--acceptDelay_ == 0) {
            close();
            *requestFlag_ = true;
        }
        return;
    }
    const UIKeyManager& keys = UIKeyManager::instance();
    for (UIKey key : {UIKey::Left, UIKey::Right}) {
        if (keys.isPressed(key)) {
            yesSelected_ = !yesSelected_;
            playMenuSound(MenuSound::cursor);
        }
    }
    if (keys.isPressed(UIKey::Decide)) {
        if (yesSelected_) {
            acceptDelay_ = fadeSteps;
        } else {
            closeDelay_ = 1;
        }
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Cancel)) {
        closeDelay_ = 1;
        playMenuSound(MenuSound::cancel);
    }
}

void AskReturnKyotenPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    if (openDelay_ > 0) {
        tint.scaleAlpha((fadeSteps - openDelay_) * 255 / fadeSteps);
    } else if (closeDelay_ > 0) {
        tint.scaleAlpha(closeDelay_ * 255 / fadeSteps);
    }
    drawCentred(graphics, backgroundImage_, 400, 300);
    drawCentred(graphics, questionText_, 400, 250);
    graphics.drawImage(cursorImage_, false, yesSelected_ ? 226.0f : 480.0f, 306.0f);
    if (acceptDelay_ > 0) {
        fillScreen(graphics, blackAt((fadeSteps - acceptDelay_) * 255 / fadeSteps));
    }
}

KyotenReturnPanel::KyotenReturnPanel(GameScene& scene, std::int32_t startDelay)
    : scene_(&scene), startDelay_(startDelay) {}

void KyotenReturnPanel::update() {
    const std::int32_t t = ++frame_;
    // Behind another panel (an event scene) the game waits, as it does behind any panel.
    if (t < startDelay_ && isActive()) {
        scene_->update(true);
    }
    if (t == startDelay_ + fadeFrames) {
        scene_->changeStage(0);
    }
    if (t >= startDelay_ + 2 * fadeFrames) {
        close();
    }
}

std::int32_t KyotenReturnPanel::blackAlpha() const {
    const std::int32_t t = frame_;
    const std::int32_t d = startDelay_;
    if (t < d) {
        return -1;
    }
    const std::int32_t alpha = t < d + fadeFrames ? (t - d) * 255 / fadeFrames : (d + 2 * fadeFrames - t) * 255 / fadeFrames;
    return std::clamp(alpha, 0, 255);
}

void KyotenReturnPanel::draw2D(vx::game::Graphics2D& graphics) {
    if (const std::int32_t alpha = blackAlpha(); alpha >= 0) {
        fillScreen(graphics, blackAt(alpha));
    }
}

} // namespace tesk
