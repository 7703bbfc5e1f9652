#pragma once
// A running scene whose two heroines stand on a fixture's floor at y 0: Sera current at x 0,
// Saki 300 to the right, both settled over three updates; her voice lines are recorded.
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/RecordingVoices.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TerrainFixtures.h"

#include <gtest/gtest.h>

namespace tesk::test {

class HeroineTest : public ::testing::Test {
protected:
    explicit HeroineTest(SceneSetup setup = onEveryLayer(fixtures::flatFloor()), float heroineX = 0.0f)
        : harness(std::move(setup)) {
        GameWorld::instance();
        heroine().x = heroineX;
        heroine().y = 80.5f;
        partner().x = heroineX + 300.0f;
        partner().y = 80.5f;
        harness.step(3); // settle on the floor
        voices.requests.clear();
    }

    GameScene& scene() { return harness.scene(); }
    PlayerCharacter& heroine() { return *scene().getPlayer(); }
    PlayerCharacter& partner() { return *scene().getPartner(); }
    // The update number the harness runs next.
    int now() const { return harness.frame(); }
    template <class T>
    T* actionAs() {
        return dynamic_cast<T*>(heroine().action.get());
    }
    // Steps until the heroine stands on the floor again, at most `limit` updates; the updates run.
    int stepUntilLanded(int limit = 200) {
        int n = 0;
        while (n < limit && !(heroine().onGround() && !heroine().action)) {
            harness.step(1);
            ++n;
        }
        return n;
    }

    RecordingVoices voices;
    SceneHarness harness;
};

} // namespace tesk::test
