/*
 * Asks whether to go back to the base and carries out the trip. The question panel passes its keys
 * to a YesNoQuestion and reports a yes through the asker's flag. The trip panel is driven by one
 * frame counter, from which both the stage change and the black's alpha follow.
 */
#include "game/ui/ReturnToBasePanels.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuImages.h"

#include <algorithm>

namespace tesk {
namespace {

vx::game::Color blackAt(std::int32_t alpha) {
    return vx::game::Color::fromArgb(static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)), 0, 0, 0);
}

} // namespace

// The flag is kept as a pointer and written on a yes, so it must outlive the panel. A no leaves it
// untouched.
AskReturnKyotenPanel::AskReturnKyotenPanel(bool* requestFlag)
    // No closes at once, without a fade-out.
    : requestFlag_(requestFlag), question_(u"data/menu/ask.png", 1) {
    static vx::game::Font* const questionFont =
        vx::game::detail::FontManager::instance().getFont(u"ＭＳ 明朝", 30, 0, vx::game::detail::fontBold);
    question_.caption = menuText(vx::WString(u"拠点に戻りますか？"), questionFont);
}

void AskReturnKyotenPanel::update() {
    step(readMenuKeys());
}

void AskReturnKyotenPanel::step(const MenuKeys& keys) {
    switch (question_.step(keys)) {
    case YesNoQuestion::Outcome::closed:
        close();
        break;
    case YesNoQuestion::Outcome::accepted:
        close();
        *requestFlag_ = true;
        break;
    case YesNoQuestion::Outcome::none:
        break;
    }
}

void AskReturnKyotenPanel::draw2D(vx::game::Graphics2D& graphics) {
    question_.draw(graphics);
}

KyotenReturnPanel::KyotenReturnPanel(GameScene& scene, std::int32_t startDelay)
    : scene_(&scene), startDelay_(startDelay) {}

// With a start delay of 60 the scene runs in frames 1 to 59, the stage changes in frame 90 and the
// panel closes in frame 120. The count goes on behind other panels too.
void KyotenReturnPanel::update() {
    const std::int32_t t = ++frame_;
    // Behind another panel (an event scene) the game waits, as it does behind any panel.
    if (t < startDelay_ && isActive()) {
        scene_->update(true);
    }
    // An exact match makes the change happen once, in the frame where the screen is fully black.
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
    // With a delay of 60, frame 75 gives 15 * 255 / 30 = 127, frame 90 gives 255 and frame 105
    // gives 127 again.
    const std::int32_t alpha =
        t < d + fadeFrames ? (t - d) * 255 / fadeFrames : (d + 2 * fadeFrames - t) * 255 / fadeFrames;
    return std::clamp(alpha, 0, 255);
}

void KyotenReturnPanel::draw2D(vx::game::Graphics2D& graphics) {
    if (const std::int32_t alpha = blackAlpha(); alpha >= 0) {
        fillScreen(graphics, blackAt(alpha));
    }
}

} // namespace tesk
