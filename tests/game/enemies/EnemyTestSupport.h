#pragma once
// A scene on the flat floor with the heroine standing at x 0, for the enemy suites.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/HitManager.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TerrainFixtures.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

    template <class T>
    T* skillAs(const Enemy& enemy) {
        return dynamic_cast<T*>(enemy.skill.get());
    }
    // The draw the next randomInt(a, b) makes, the generator left as it was.
    int nextInt(std::uint32_t s, int a, int b) { return nextInts(s, {{a, b}}).front(); }
    // The next draws of randomInt over these ranges, in order, the generator left as it was.
    std::vector<int> nextInts(std::uint32_t s, std::vector<std::pair<int, int>> ranges) {
        scene().seed(s);
        std::vector<int> draws;
        for (const auto& [a, b] : ranges) {
            draws.push_back(scene().randomInt(a, b));
        }
        scene().seed(s);
        return draws;
    }
    float nextFloat(std::uint32_t s) {
        scene().seed(s);
        const float r = scene().randomFloat();
        scene().seed(s);
        return r;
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

using Factory = std::function<vx::SharedPtr<EnemySkill>(Enemy&)>;

// The frames of a skill in which it registers an attack rectangle, with the owner kept in the air
// or on the ground.
inline std::vector<int> attackFrameList(GameScene& scene, Enemy& owner, const Factory& make, bool airborne,
                                        int frames) {
    auto skill = make(owner);
    owner.setSkill(skill);
    std::vector<int> found;
    for (int frame = 1; frame <= frames; ++frame) {
        owner.floorNormalY = airborne ? 0.0f : 1.0f;
        skill->update();
        scene.hitManager().clear();
        skill->registerRects();
        if (!scene.hitManager().attacks(HitManager::Attacks::enemy).empty()) {
            found.push_back(frame);
        }
    }
    return found;
}

// The first and last of those frames; every frame between them must register one too.
inline std::vector<int> attackFrames(GameScene& scene, Enemy& owner, const Factory& make, bool airborne,
                                     int frames) {
    const std::vector<int> found = attackFrameList(scene, owner, make, airborne, frames);
    if (found.empty()) {
        return {};
    }
    EXPECT_EQ(found.back() - found.front() + 1, static_cast<int>(found.size()));
    return {found.front(), found.back()};
}

} // namespace tesk::test
