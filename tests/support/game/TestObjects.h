#pragma once
// Objects of every scene list with no logic of their own: what a test hangs on their hooks runs
// where the scene calls them, and onGone when the scene lets go of them.
#include "game/scene/FightingCharacter.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/GameObject.h"
#include "game/scene/Shot.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace tesk::test {

// The hooks of Self over Base; onUpdate runs in the scene's step (update, step or onFrame).
template <class Base, class Self>
class Hooked : public Base {
public:
    template <class... Args>
    explicit Hooked(Args&&... args) : Base(std::forward<Args>(args)...) {}
    ~Hooked() override {
        if (onGone) {
            onGone();
        }
    }

    std::function<void(Self&)> onUpdate;
    std::function<void(Self&)> onRegister;
    std::function<void(Self&)> onDraw;
    std::function<void()> onGone;

protected:
    void run(const std::function<void(Self&)>& hook) {
        if (hook) {
            hook(static_cast<Self&>(*this));
        }
    }
};

template <class Base, class Self>
class HookedCharacter : public Hooked<Base, Self> {
public:
    using Hooked<Base, Self>::Hooked;
    void update() override { this->run(this->onUpdate); }
    void registerRects() override { this->run(this->onRegister); }
    void draw(vx::game::Graphics3D&) override { this->run(this->onDraw); }
};

// A fighter: hp and maxHp as given, a 20 x 40 box.
class TestFighter final : public HookedCharacter<FightingCharacter, TestFighter> {
public:
    TestFighter(GameScene& scene, std::int32_t layer, std::int32_t hp = 100)
        : HookedCharacter(scene, layer, hp) {
        width = 20.0f;
        height = 40.0f;
    }
};

class TestShot final : public HookedCharacter<Shot, TestShot> {
public:
    TestShot(GameScene& scene, std::int32_t layer, std::uint8_t kind) : HookedCharacter(scene, layer, kind) {}
};

// An object of the effect or overlay lists.
class TestObject final : public Hooked<GameObject, TestObject> {
public:
    TestObject(GameScene& scene, std::int32_t layer) : Hooked(scene, layer) {}
    void step() override { run(onUpdate); }
    void draw(vx::game::Graphics3D&) override { run(onDraw); }
};

class TestListener final : public Hooked<GameFrameListener, TestListener> {
public:
    explicit TestListener(GameScene& scene) : Hooked(scene) {}
    void onFrame() override { run(onUpdate); }
};

} // namespace tesk::test
