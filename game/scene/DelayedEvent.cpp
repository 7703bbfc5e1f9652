#include "game/scene/DelayedEvent.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/ui/EventPanel.h"

namespace tesk {

void DelayedEvent::onFrame() {
    ++counter;
    if (counter < delay) {
        return;
    }
    // Down is hp <= 0 everywhere, so a partner healed to exactly 0 comes back too.
    const vx::SharedPtr<PlayerCharacter> partner = scene->getPartner();
    if (partner && partner->hp <= 0) {
        partner->revive();
    }
    vx::game::Window::instance().addChild(vx::makeShared<EventPanel>(eventId, *scene));
    alive = false;
}

} // namespace tesk
