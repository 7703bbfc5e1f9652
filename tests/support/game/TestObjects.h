#pragma once
// Objects of every scene list with no logic of their own: what a test hangs on their hooks runs
// where the scene calls them, and onGone when the scene lets go of them.
#include "game/scene/FightingCharacter.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/GameObject.h"
#include "game/scene/Shot.h"

#include <cstdint>
#include <functional>

namespace tesk::test {

template <class Self>
struct Hooks {
    std::function<void(Self&)> onUpdate;
    std::function<void(Self&)> onRegister;
    std::function<void(Self&)> onDraw;
    std::function<void()> onGone;
};

// A fighter: hp and maxHp as given, a 20 x 40 box.
class TestFighter final : public FightingCharacter, public Hooks<TestFighter> {
public:
    TestFighter(GameScene& scene, std::int32_t layer, std::int32_t hp = 100);
    ~TestFighter() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

class TestShot final : public Shot, public Hooks<TestShot> {
public:
    TestShot(GameScene& scene, std::int32_t layer, std::uint8_t kind);
    ~TestShot() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

// An object of the effect or overlay lists; onUpdate runs in its step.
class TestObject final : public GameObject, public Hooks<TestObject> {
public:
    TestObject(GameScene& scene, std::int32_t layer) : GameObject(scene, layer) {}
    ~TestObject() override;
    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

// A frame listener; onUpdate runs in its onFrame.
class TestListener final : public GameFrameListener, public Hooks<TestListener> {
public:
    explicit TestListener(GameScene& scene) : GameFrameListener(scene) {}
    ~TestListener() override;
    void onFrame() override;
};

} // namespace tesk::test
