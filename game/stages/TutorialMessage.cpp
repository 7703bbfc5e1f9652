/*
 * Compares the current heroine's layer and horizontal distance with its own each frame and, on a
 * match, overwrites the scene's page number.
 */
#include "game/stages/TutorialMessage.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"

#include <cmath>

namespace tesk {

void TutorialMessage::onFrame() {
    const vx::SharedPtr<PlayerCharacter> heroine = scene->getPlayer();
    if (heroine->layer == layer && std::fabs(heroine->x - x) < range) {
        scene->tutorialId = messageId;
    }
}

} // namespace tesk
