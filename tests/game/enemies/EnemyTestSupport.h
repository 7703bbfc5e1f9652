#pragma once
// A scene on the flat floor with the heroine standing at x 0, for the enemy suites.
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TerrainFixtures.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tesk::test {

inline SceneSetup onFlatFloor() {
    SceneSetup setup;
    setup.layers = [lines = fixtures::flatFloor().lines()](int stageId) {
        StageMap map = emptyLayers(realShape(stageId).layerCount);
        for (auto& layer : map.layers) {
            layer.lines.assign(lines.begin(), lines.end());
        }
        return map;
    };
    return setup;
}

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() : harness(onFlatFloor()) {
        heroine().x = 0.0f;
        heroine().y = 80.5f;
        partner().x = -1500.0f;
        partner().y = 80.5f;
        harness.step(3);
        scene().layerFrames = 100; // awake unless a test says otherwise
        GameWorld::instance().sound.played.clear();
    }

    GameScene& scene() { return harness.scene(); }
    PlayerCharacter& heroine() { return *scene().getPlayer(); }
    PlayerCharacter& partner() { return *scene().getPartner(); }

    template <class T>
    vx::SharedPtr<T> spawn(float x, float y) {
        auto enemy = vx::makeShared<T>(scene(), x, y, scene().activeLayer);
        scene().addEnemy(enemy);
        return enemy;
    }

public:
    // Plays of a sound file since the last clear.
    static int plays(const std::string& stem) {
        const auto& played = GameWorld::instance().sound.played;
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const PlayedSound& s) {
            return s.file.find(stem) != std::string::npos;
        }));
    }

protected:
    SceneHarness harness;
};

} // namespace tesk::test
