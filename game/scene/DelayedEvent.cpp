#include "game/scene/DelayedEvent.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"

namespace tesk {

namespace {
DelayedEvent::EventOpener eventOpener = nullptr;
} // namespace

void DelayedEvent::setEventOpener(EventOpener opener) {
    eventOpener = opener;
}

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
    if (eventOpener != nullptr) {
        eventOpener(*scene, eventId);
    }
    alive = false;
}

} // namespace tesk
