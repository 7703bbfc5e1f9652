// One scene update on the harness: the order of its steps, what the freeze, the time stop and
// the lock-on pause let advance, the lock-on choice of targets, the game-over test and the order
// of the scene draw.
#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using tesk::AttackRect;
using tesk::DefenceRect;
using tesk::GameKey;
using tesk::GameScene;
using tesk::test::GameWorld;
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
        r.scene.addAttackRect(vx::makeShared<AttackRect>(
            tesk::RectKind::player, tesk::WorldRect{0, 0, 10, 10}, tesk::AttackSpec{}, r.scene,
            [&](const DefenceRect&) { r.note("L1 attack hits"); }));
    };
    enemy->onRegister = [&](TestFighter& self) {
        r.note("L0 rects");
        r.scene.hitManager().addDefenceRect(
            vx::makeShared<DefenceRect>(&self, tesk::RectKind::enemy, tesk::WorldRect{5, 5, 10, 10}, 0,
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
        "heroine step",     "partner tick",  "L0 step",       "L0 late step",   "L1 step",
        "L2 step",          "L3 step",       "L4 step",       "L5 step",        "L6 frame",
        "stage 101 update", "stage lines 1", "stage lines 2", "stage lines 2",  "stage lines 3",
        "stage lines 4",    "stage lines 5", "heroine rects", "L0 rects",       "L0 late rects",
        "L1 rects",         "L2 rects",      "L3 rects",      "L1 attack hits", "L0 is hit",
        "L4 gone",
    };
    EXPECT_EQ(r.log, expected);
}

// What one update advances after a freeze request, a time-stop request or with the lock-on pause.
// Each step is a pass of the loop: repeats of one sound halve within a frame, and the next frame
// starts again at full volume.
TEST(SceneFrame, ASoundRepeatedOverFramesStartsEachFrameAtFullVolume) {
    SceneHarness harness;
    auto object = vx::makeShared<TestObject>(harness.scene(), 0);
    object->onUpdate = [](TestObject& self) {
        self.playSE(tesk::CommonSE::crash17, 0.8f);
        self.playSE(tesk::CommonSE::crash17, 0.8f);
    };
    harness.scene().addObject(object);
    GameWorld::instance().sound.played.clear();
    harness.step(3);
    std::vector<float> volumes;
    for (const tesk::test::PlayedSound& sound : GameWorld::instance().sound.played) {
        volumes.push_back(sound.volume);
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.8f, 0.4f, 0.8f, 0.4f, 0.8f, 0.4f}));
}

TEST(SceneFrame, FreezeTimeStopAndLockOnStopTheirPartsOfTheFrame) {
    struct Advanced {
        bool playFrames, timers, objects, exemptObjects, listeners, stage;
        bool operator==(const Advanced&) const = default;
    };
    enum class Mode { normal, freeze, timeStop, lockOn };
    struct Row {
        Mode mode;
        Advanced want;
    };
    const Row rows[] = {
        {Mode::normal, {true, true, true, true, true, true}},
        {Mode::freeze, {false, false, false, false, false, false}},
        {Mode::timeStop, {true, true, false, true, false, true}},
        {Mode::lockOn, {false, false, false, false, false, true}},
    };
    for (const Row& row : rows) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        int steps = 0;
        int exemptSteps = 0;
        int frames = 0;
        const auto enemy = vx::makeShared<TestFighter>(scene, 1);
        enemy->onUpdate = [&](TestFighter&) { ++steps; };
        const auto exempt = vx::makeShared<TestObject>(scene, 1);
        exempt->stopExemptFrames = 1;
        exempt->onUpdate = [&](TestObject&) { ++exemptSteps; };
        const auto listener = vx::makeShared<TestListener>(scene);
        listener->onUpdate = [&](TestListener&) { ++frames; };
        scene.addEnemy(enemy);
        scene.addObject(exempt);
        scene.addFrameListener(listener);
        scene.startFlash(vx::game::Color(0xFFFFFFFF), 10);
        scene.startDarkening(20, 100);
        scene.shakeScreen(5.0f, 10);
        switch (row.mode) {
        case Mode::normal:
            break;
        case Mode::freeze:
            scene.requestStop(3);
            harness.step(); // the request's own update runs; the next two freeze
            break;
        case Mode::timeStop:
            scene.requestTimeStop();
            break;
        case Mode::lockOn:
            scene.lockOnMode = true;
            harness.keys.hold(GameKey::Target, 0, 10);
            break;
        }
        const int playFrames = scene.playFrames;
        const int flash = scene.flash.elapsed;
        const int darkening = scene.darkening.elapsed;
        const int shake = scene.shake.frames;
        const int stageUpdates = harness.stage().updates;
        steps = exemptSteps = frames = 0;
        harness.step();
        const bool timers = scene.flash.elapsed == flash + 1 && scene.darkening.elapsed == darkening + 1 &&
                            scene.shake.frames == shake - 1;
        const Advanced got{
            scene.playFrames == playFrames + 1,         timers, steps == 1, exemptSteps == 1, frames == 1,
            harness.stage().updates == stageUpdates + 1};
        EXPECT_TRUE(got == row.want) << "mode " << int(row.mode);
        EXPECT_EQ(scene.layerFrames == playFrames + 1, row.want.playFrames) << "mode " << int(row.mode);
    }
}

// The lock-on pause: the candidates, the first choice and the steps through them.
class LockOn : public ::testing::Test {
protected:
    LockOn() {
        scene.lockOnMode = true;
        harness.keys.hold(GameKey::Target, 0, 1000);
        player().x = 0.0f;
        player().y = 0.0f;
        GameWorld::instance().sound.played.clear();
    }

    tesk::PlayerCharacter& player() { return *scene.getPlayer(); }
    vx::SharedPtr<TestFighter> enemy(float x, float y = 0.0f, int layer = 1) {
        const auto made = vx::makeShared<TestFighter>(scene, layer);
        made->x = x;
        made->y = y;
        scene.addEnemy(made);
        return made;
    }
    // A paused update with no key, then one with the key newly pressed; the x of the target
    // after it (NaN for none).
    float press(GameKey key) {
        harness.step();
        harness.keys.press(key, harness.frame());
        harness.step();
        const auto target = player().getTarget();
        return target ? target->x : std::numeric_limits<float>::quiet_NaN();
    }
    // The heroine's sounds since the last call: 'S' target set, 'C' cleared.
    std::string sounds() {
        std::string out;
        for (const auto& sound : GameWorld::instance().sound.played) {
            const std::u16string set = tesk::PlayerResource::soundFile(tesk::PlayerSE::targetSet);
            const std::u16string cleared = tesk::PlayerResource::soundFile(tesk::PlayerSE::targetCleared);
            const std::u16string file(sound.file.begin(), sound.file.end());
            out += file == set ? "S" : file == cleared ? "C" : "";
        }
        GameWorld::instance().sound.played.clear();
        return out;
    }

    SceneHarness harness;
    GameScene& scene = harness.scene();
};

TEST_F(LockOn, CandidatesAreLivingEnemiesOfTheActiveLayerWithin800) {
    struct Row {
        const char* what;
        float x, y;
        int layer;
        bool alive;
        bool candidate;
    };
    const Row rows[] = {
        {"800 away", 800.0f, 0.0f, 1, true, true},
        {"800 away on a slant", -480.0f, 640.0f, 1, true, true},
        {"800.01 away", 800.01f, 0.0f, 1, true, false},
        {"on another layer", 10.0f, 0.0f, 2, true, false},
        {"dead", 10.0f, 0.0f, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto made = enemy(row.x, row.y, row.layer);
        made->alive = row.alive;
        const float got = press(GameKey::Right);
        EXPECT_EQ(!std::isnan(got), row.candidate);
        EXPECT_EQ(sounds(), row.candidate ? "S" : "");
        player().setTarget({});
        made->alive = false;
        harness.step();
    }
}

TEST_F(LockOn, TheFirstPressTakesTheNearestThenPressesStepInXOrderWithWrapAround) {
    enemy(500.0f);
    enemy(-300.0f);
    enemy(100.0f, 50.0f);
    harness.step();
    EXPECT_TRUE(std::isnan(press(GameKey::Up))) << "only Left or Right choose";
    EXPECT_EQ(press(GameKey::Left), 100.0f) << "nearest, whichever key";
    EXPECT_EQ(press(GameKey::Right), 500.0f);
    EXPECT_EQ(press(GameKey::Right), -300.0f) << "wraps to the leftmost";
    EXPECT_EQ(press(GameKey::Left), 500.0f) << "wraps to the rightmost";
    EXPECT_EQ(sounds(), "SSSS");
    harness.step();
    EXPECT_EQ(player().getTarget()->x, 500.0f) << "held keys do not step";
    EXPECT_EQ(sounds(), "");
    EXPECT_TRUE(std::isnan(press(GameKey::Down)));
    EXPECT_EQ(sounds(), "C");
    EXPECT_TRUE(std::isnan(press(GameKey::Down)));
    EXPECT_EQ(sounds(), "") << "nothing to clear";
}

TEST_F(LockOn, EnemiesAtTheSameXAreEachVisitedOnce) {
    const auto a = enemy(300.0f, 0.0f);
    const auto b = enemy(300.0f, 40.0f);
    const auto c = enemy(100.0f, 0.0f);
    press(GameKey::Right);
    ASSERT_EQ(player().getTarget(), c);
    std::vector<tesk::Character*> visited;
    for (int i = 0; i < 3; ++i) {
        press(GameKey::Right);
        visited.push_back(player().getTarget().get());
    }
    EXPECT_EQ(visited[2], c.get());
    EXPECT_NE(visited[0], visited[1]);
    EXPECT_TRUE((visited[0] == a.get() || visited[0] == b.get()) &&
                (visited[1] == a.get() || visited[1] == b.get()));
}

TEST_F(LockOn, ATargetThatLeftTheCandidatesGivesWayToTheLeftmost) {
    const auto far = enemy(200.0f);
    enemy(-100.0f);
    enemy(150.0f);
    player().setTarget(far);
    far->x = 900.0f;
    harness.step();
    EXPECT_EQ(player().getTarget()->x, -100.0f);
    EXPECT_EQ(sounds(), "S");
}

TEST_F(LockOn, TheWorldStandsStillUntilTargetIsLetGo) {
    const auto foe = enemy(100.0f);
    int steps = 0;
    foe->onUpdate = [&](TestFighter&) { ++steps; };
    harness.keys = {};
    harness.keys.hold(GameKey::Target, 0, 2);
    harness.step(3);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(scene.playFrames, 0);
    harness.step();
    EXPECT_FALSE(scene.lockOnMode);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(scene.playFrames, 1);
}

// Game over: both heroines down and the current one lying down or held.
TEST(SceneFrame, GameOverOnlyWhenBothAreDownAndTheCurrentOneLiesOrIsHeld) {
    struct Row {
        std::int32_t currentHp, partnerHp, downFrames;
        bool bound;
        bool over;
    };
    const Row rows[] = {
        {0, 0, 5, false, true},  {-3, -1, 0, true, true}, {0, 0, 0, false, false},
        {1, 0, 5, false, false}, {0, 1, 5, false, false},
    };
    SceneHarness harness;
    GameScene& scene = harness.scene();
    const auto binder = vx::makeShared<TestFighter>(scene, 1);
    for (const Row& row : rows) {
        scene.gameOver = false;
        auto& current = *scene.getPlayer();
        auto& partner = *scene.getPartner();
        current.hp = row.currentHp;
        partner.hp = row.partnerHp;
        // The heroine's own step runs her downed and bound rules first, so the state the check
        // sees is set by a listener, after her step.
        const auto setter = vx::makeShared<TestListener>(scene);
        setter->onUpdate = [&, row](TestListener& self) {
            current.clearBinding();
            if (row.bound) {
                current.setBindingEnemy(binder, 2);
            }
            current.downFrames = row.downFrames;
            current.hp = row.currentHp;
            self.alive = false;
        };
        scene.addFrameListener(setter);
        harness.step();
        EXPECT_EQ(scene.gameOver, row.over) << row.currentHp << " " << row.partnerHp << " " << row.downFrames;
    }
}

// Draws a scene as the in-game panel does.
class SceneDrawPanel final : public vx::game::Panel {
public:
    explicit SceneDrawPanel(GameScene& scene) : scene_(scene) {}
    void draw3D(vx::game::Graphics3D& graphics) override { scene_.draw(graphics); }

private:
    GameScene& scene_;
};

// The scene draw: stage, darkening, enemies and heroine unless hidden, the other lists, the
// flush, then the overlays without depth test.
TEST(SceneDraw, DrawsInItsOrder) {
    for (const bool hidden : {false, true}) {
        Recorders r;
        r.scene.getPlayer()->setAction(vx::makeShared<ProbeAction>(*r.scene.getPlayer(), r.noter()), -1);
        r.scene.addEnemy(r.make<TestFighter>("L0", 1));
        r.scene.addShot(r.make<TestShot>("L1", 1, tesk::RectKind::player));
        r.scene.addShot(r.make<TestShot>("L2", 1, tesk::RectKind::enemy));
        r.scene.addDeadEffect(r.make<TestFighter>("L3", 1));
        r.scene.addObject(r.make<TestObject>("L4", 1));
        r.scene.addOverlayObject(r.make<TestObject>("L5", 1));
        r.scene.hidden = hidden;
        r.log.clear();
        vx::game::Window::instance().addChild(vx::makeShared<SceneDrawPanel>(r.scene));
        r.harness.run(1);
        std::erase_if(r.log, [](const std::string& entry) { return !entry.ends_with(" draw"); });
        Log expected = {"heroine draw", "L1 draw", "L2 draw", "L3 draw", "L4 draw", "L5 draw"};
        if (!hidden) {
            expected.insert(expected.begin(), "L0 draw");
        } else {
            expected.erase(expected.begin());
        }
        EXPECT_EQ(r.log, expected) << "hidden " << hidden;
    }
}

} // namespace
