// One scene update on the harness: the order of its steps, what the freeze, the time stop and
// the lock-on pause let advance, the lock-on choice of targets, the game-over test and the order
// of the scene draw.
#include "engine/core/MakeShared.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tesk::AttackRect;
using tesk::DefenceRect;
using tesk::GameKey;
using tesk::GameScene;
using tesk::test::SceneHarness;
using tesk::test::TestFighter;
using tesk::test::TestListener;
using tesk::test::TestObject;
using tesk::test::TestShot;
using Log = std::vector<std::string>;

// An action that only writes the heroine's update and registration into a log.
class ProbeAction final : public tesk::PlayerSkill {
public:
    ProbeAction(tesk::PlayerCharacter& owner, std::function<void(const std::string&)> note)
        : PlayerSkill(owner), note_(std::move(note)) {}
    void update() override { note_("heroine step"); }
    void registerRects() override { note_("heroine rects"); }
    void draw(vx::game::Graphics3D&) override { note_("heroine draw"); }

private:
    std::function<void(const std::string&)> note_;
};

tesk::test::SceneSetup layers(int count) {
    tesk::test::SceneSetup setup;
    setup.layers = [count](int) { return tesk::test::emptyLayers(count); };
    return setup;
}

// A scene with a recorder in every list, each object but the heroine on a layer of its own so
// the terrain reads tell whose move it was. Entries go to the harness's log; the partner's
// tick shows as "partner tick" before the first entry after it.
struct Recorders {
    SceneHarness harness{layers(6)};
    GameScene& scene = harness.scene();
    Log& log = harness.log;
    int partnerTicks = scene.getPartner()->framesSinceSwappedOut;

    void note(const std::string& entry) {
        if (scene.getPartner()->framesSinceSwappedOut != partnerTicks) {
            partnerTicks = scene.getPartner()->framesSinceSwappedOut;
            log.push_back("partner tick");
        }
        log.push_back(entry);
    }
    std::function<void(const std::string&)> noter() {
        return [this](const std::string& entry) { note(entry); };
    }
    template <class T>
    void hook(T& object, const std::string& name) {
        object.onUpdate = [this, name](T&) { note(name + " step"); };
        object.onGone = [this, name] { note(name + " gone"); };
        if constexpr (std::is_base_of_v<tesk::Character, T>) {
            object.onRegister = [this, name](T&) { note(name + " rects"); };
        }
        object.onDraw = [this, name](T&) { note(name + " draw"); };
    }
    template <class T, class... Args>
    vx::SharedPtr<T> make(const std::string& name, Args&&... args) {
        auto object = vx::makeShared<T>(scene, std::forward<Args>(args)...);
        hook(*object, name);
        return object;
    }
};

TEST(SceneFrame, OneUpdateRunsItsStepsInOrder) {
    Recorders r;
    r.scene.getPlayer()->setAction(vx::makeShared<ProbeAction>(*r.scene.getPlayer(), r.noter()), -1);
    r.harness.stage().logTerrainReads = true;

    const auto enemy = r.make<TestFighter>("L0", 2);
    const auto shot = r.make<TestShot>("L1", 3, tesk::RectKind::player);
    const auto enemyShot = r.make<TestShot>("L2", 4, tesk::RectKind::enemy);
    const auto body = r.make<TestFighter>("L3", 5);
    auto effect = r.make<TestObject>("L4", 1);
    const auto overlay = r.make<TestObject>("L5", 1);
    auto listener = vx::makeShared<TestListener>(r.scene);
    r.hook(*listener, "L6");
    listener->onUpdate = [&](TestListener&) { r.note("L6 frame"); };
    // An enemy appended during the walk of its list is stepped in the same walk.
    enemy->onUpdate = [&](TestFighter& self) {
        r.note("L0 step");
        if (r.scene.enemies().size() == 1) {
            r.scene.addEnemy(r.make<TestFighter>("L0 late", 2));
        }
        self.onUpdate = [&](TestFighter&) { r.note("L0 step"); };
    };
    // The shot hits the enemy straight through the scene's lists; the effect dies in its step.
    shot->onRegister = [&](TestShot&) {
        r.note("L1 rects");
        r.scene.addAttackRect(vx::makeShared<AttackRect>(tesk::RectKind::player, tesk::WorldRect{0, 0, 10, 10},
                                                         tesk::AttackSpec{}, r.scene,
                                                         [&](const DefenceRect&) { r.note("L1 attack hits"); }));
    };
    enemy->onRegister = [&](TestFighter& self) {
        r.note("L0 rects");
        r.scene.hitManager().addDefenceRect(vx::makeShared<DefenceRect>(
            &self, tesk::RectKind::enemy, tesk::WorldRect{5, 5, 10, 10}, 0,
            [&](const AttackRect&) { r.note("L0 is hit"); }));
    };
    effect->onUpdate = [&](TestObject& self) {
        r.note("L4 step");
        self.alive = false;
    };
    r.scene.addEnemy(enemy);
    r.scene.addShot(shot);
    r.scene.addShot(enemyShot);
    r.scene.addDeadEffect(body);
    r.scene.addObject(effect);
    r.scene.addOverlayObject(overlay);
    r.scene.addFrameListener(listener);
    effect.reset();
    r.log.clear();

    r.harness.step();

    const Log expected = {
        "heroine step", "partner tick", "L0 step", "L0 late step", "L1 step", "L2 step", "L3 step", "L4 step",
        "L5 step", "L6 frame", "stage 101 update", "stage lines 1", "stage lines 2", "stage lines 2",
        "stage lines 3", "stage lines 4", "stage lines 5", "heroine rects", "L0 rects", "L0 late rects",
        "L1 rects", "L2 rects", "L3 rects", "L1 attack hits", "L0 is hit", "L4 gone",
    };
    EXPECT_EQ(r.log, expected);
}

} // namespace
