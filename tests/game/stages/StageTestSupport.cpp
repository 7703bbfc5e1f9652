/*
 * Puts a real stage under the scene harness. The assets are registered before the first test; a
 * StageScene then clears the opening panels, sets the progress flags and enters its stage. Looking
 * at panels costs a run of the main loop, while place sets the heroine directly without one.
 */
#include "tests/game/stages/StageTestSupport.h"

#include "engine/game/Application.h"
#include "engine/game/FrameListener.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/stages/EventObject.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/game/GameWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace tesk::test {
namespace {

// Before any scene: the stage assets join the test archive.
class StageEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { GameWorld::useStageAssets(); }
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object, so nothing here deletes it.
[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new StageEnvironment);

} // namespace

StageScene::StageScene(int stageId, std::uint8_t flags) {
    // The new game's opening panels go first.
    joiningPanels();
    Stage::replaceFactory({}, {});
    // The flags must be set before the change, as the woods go by them when deciding on their
    // opening scene.
    scene().progressFlags = flags;
    scene().changeStage(stageId);
}

StageScene::~StageScene() {
    for (EventObject* trigger : of<EventObject>(scene().objects())) {
        trigger->alive = false;
    }
    // The harness is a member and is destroyed after this body, so the triggers are gone before
    // its last pass.
    scene().purgeDeadObjects();
}

std::vector<vx::SharedPtr<vx::game::Panel>> StageScene::joiningPanels() {
    std::vector<vx::SharedPtr<vx::game::Panel>> seen;
    bool looked = false;
    // Only in the first pass: the run's last pass drops what the first one closed.
    vx::game::FuncFrameListener<std::function<void()>> watcher([&] {
        if (!looked) {
            const auto& children = vx::game::Window::instance().children();
            // Copies the shared pointers, which keeps the panels alive after the window drops
            // them.
            seen.assign(children.begin(), children.end());
            looked = true;
        }
    });
    vx::game::Application::instance().lateUpdateListeners().add(&watcher);
    harness.run(1);
    // The watcher lives on this stack frame and must leave the list before the return.
    vx::game::Application::instance().lateUpdateListeners().remove(&watcher);
    return seen;
}

// Clears the speeds so nothing carries over from an earlier step, but leaves her current action as
// it is.
void place(PlayerCharacter& heroine, float x, float y, int layer, bool onGround) {
    heroine.x = x;
    heroine.y = y;
    heroine.layer = layer;
    heroine.vx = 0.0f;
    heroine.vy = 0.0f;
    heroine.floorNormalY = onGround ? 1.0f : 0.0f;
}

} // namespace tesk::test
