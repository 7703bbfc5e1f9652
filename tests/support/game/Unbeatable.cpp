/*
 * Refills the running scene's two heroines from the application's update list, which this object
 * joins in its constructor and leaves in its destructor.
 */
#include "tests/support/game/Unbeatable.h"

#include "engine/game/Application.h"
#include "game/player/PlayerCharacter.h"
#include "tests/support/game/RunningGame.h"

namespace tesk::test {

Unbeatable::Unbeatable() {
    vx::game::Application::instance().updateListeners().add(this);
}

Unbeatable::~Unbeatable() {
    vx::game::Application::instance().updateListeners().remove(this);
}

void Unbeatable::onFrame() {
    GameScene* scene = runningScene();
    if (!on || scene == nullptr) {
        return;
    }
    for (PlayerCharacter* heroine : {scene->getPlayer().get(), scene->getPartner().get()}) {
        // Only hit points above zero are refilled: 30 of 100 becomes 100, while 0 stays 0.
        if (heroine->hp > 0) {
            heroine->hp = heroine->maxHp;
        }
    }
}

} // namespace tesk::test
