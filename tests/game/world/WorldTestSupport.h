#pragma once
// Characters for the rule tests of the game world. Their scene is never reached by these tests
// (no stage, effect, sound or list is used), so an untouched block of a scene's size stands in
// for it; tests that need a scene run on the scene harness.
#include "game/scene/FightingCharacter.h"
#include "game/scene/GameScene.h"

#include <cstddef>

namespace tesk::test {

inline GameScene& unusedScene() {
    alignas(GameScene) static std::byte block[sizeof(GameScene)];
    return *reinterpret_cast<GameScene*>(block);
}

// A box with no logic of its own, for the hit pass.
class DummyBody final : public Character {
public:
    DummyBody() : Character(unusedScene(), 0) { depth = 0.0f; }
    void draw(vx::game::Graphics3D&) override {}
    void update() override {}
    void registerRects() override {}
};

// A fighter standing on flat ground at depth 0, with no logic of its own.
class TestFighter final : public FightingCharacter {
public:
    explicit TestFighter(std::int32_t hp = 100) : FightingCharacter(unusedScene(), 0, hp) {
        depth = 0.0f;
        floorNormalY = 1.0f;
        width = 20.0f;
        height = 40.0f;
    }
    void draw(vx::game::Graphics3D&) override {}
    void update() override {}
    void registerRects() override {}
};

} // namespace tesk::test
