/*
 * Forwards the calls on the test objects to the hooks a test has set, through two helpers that
 * skip unset ones; the destructors run onGone.
 */
#include "tests/support/game/TestObjects.h"

namespace tesk::test {
namespace {

template <class Self>
void call(const std::function<void(Self&)>& hook, Self& self) {
    // Calling an empty std::function throws std::bad_function_call, so a hook the test left unset
    // has to be passed over.
    if (hook) {
        hook(self);
    }
}

// The hook gets no object, because by the time onGone runs the object is already being destroyed.
void gone(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

} // namespace

TestFighter::TestFighter(GameScene& scene, std::int32_t layer, std::int32_t hp)
    : FightingCharacter(scene, layer, hp) {
    width = 20.0f;
    height = 40.0f;
}

TestFighter::~TestFighter() {
    gone(onGone);
}

void TestFighter::update() {
    call(onUpdate, *this);
}

void TestFighter::registerRects() {
    call(onRegister, *this);
}

void TestFighter::draw(vx::game::Graphics3D&) {
    call(onDraw, *this);
}

TestShot::TestShot(GameScene& scene, std::int32_t layer, std::uint8_t kind) : Shot(scene, layer, kind) {}

TestShot::~TestShot() {
    gone(onGone);
}

void TestShot::update() {
    call(onUpdate, *this);
}

void TestShot::registerRects() {
    call(onRegister, *this);
}

void TestShot::draw(vx::game::Graphics3D&) {
    call(onDraw, *this);
}

TestObject::~TestObject() {
    gone(onGone);
}

void TestObject::step() {
    call(onUpdate, *this);
}

void TestObject::draw(vx::game::Graphics3D&) {
    call(onDraw, *this);
}

TestListener::~TestListener() {
    gone(onGone);
}

void TestListener::onFrame() {
    call(onUpdate, *this);
}

} // namespace tesk::test
