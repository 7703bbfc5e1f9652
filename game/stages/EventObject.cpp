/*
 * Checks on every step whether the heroine may start the event, as a chain of early returns:
 * inside the range, partner available, on the ground. When she passes all three, the object stops
 * her, opens the event panel and retires.
 */
#include "game/stages/EventObject.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerEventFall.h"
#include "game/scene/GameScene.h"
#include "game/ui/EventPanel.h"

namespace tesk {

EventObject::EventObject(GameScene& scene, std::int32_t eventId, std::int32_t xMin, std::int32_t xMax,
                         std::int32_t layer)
    : GameObject(scene, layer), eventId(eventId), xMin(static_cast<float>(xMin)),
      xMax(static_cast<float>(xMax)) {}

void EventObject::step() {
    const vx::SharedPtr<PlayerCharacter> heroine = scene->getPlayer();
    // Both bounds are exclusive: with a range from 24250, standing at exactly 24250 does not
    // count.
    if (!(xMin < heroine->x && heroine->x < xMax)) {
        return;
    }
    if (!heroine->canSwap()) {
        // The push goes against her facing: facing left gives +2, to the right.
        heroine->vx = heroine->facingLeft ? 2.0f : -2.0f;
        scene->tutorialId = bothNeededPage;
        return;
    }
    if (!heroine->onGround()) {
        startEventFall(*heroine);
        return;
    }
    heroine->setAction({}, -1);
    heroine->vx = 0.0f;
    heroine->vy = 0.0f;
    vx::game::Window::instance().addChild(vx::makeShared<EventPanel>(eventId, *scene));
    // Clearing alive in the step that opens the panel is what limits the event to one start.
    alive = false;
}

void startEventFall(PlayerCharacter& heroine) {
    heroine.setAction(vx::makeShared<PlayerEventFall>(heroine), -1);
}

} // namespace tesk
