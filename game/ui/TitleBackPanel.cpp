/*
 * Shows a yes/no question and acts on its outcome: a no closes only this panel, a yes puts a new
 * title panel in place of the screens.
 */
#include "game/ui/TitleBackPanel.h"

#include "engine/core/MakeShared.h"
#include "game/front/TitlePanel.h"
#include "game/scene/Screen.h"

namespace tesk {

TitleBackPanel::TitleBackPanel() : question_(u"data/menu/gotitle.png", fadeFrames) {}

void TitleBackPanel::update() {
    step(readMenuKeys());
}

void TitleBackPanel::step(const MenuKeys& keys) {
    // The question counts its own fades, so most frames end in none.
    switch (question_.step(keys)) {
    case YesNoQuestion::Outcome::closed:
        close();
        break;
    case YesNoQuestion::Outcome::accepted:
        replaceScreens(vx::makeShared<TitlePanel>());
        break;
    case YesNoQuestion::Outcome::none:
        break;
    }
}

void TitleBackPanel::draw2D(vx::game::Graphics2D& graphics) {
    question_.draw(graphics);
}

} // namespace tesk
