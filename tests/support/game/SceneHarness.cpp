#include "tests/support/game/SceneHarness.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/Window.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/Shot.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tests/support/game/GameWorld.h"

#include <algorithm>

namespace tesk::test {

std::uint16_t KeyScript::maskAt(int frame) const {
    std::uint16_t mask = 0;
    for (const Span& span : spans_) {
        if (frame >= span.first && frame <= span.last) {
            mask |= static_cast<std::uint16_t>(span.key);
        }
    }
    return mask;
}

SceneSetup onTerrain(std::vector<TerrainFixture> layers) {
    SceneSetup setup;
    setup.layers = [layers = std::move(layers)](int stageId) {
        const int count = std::max(realShape(stageId).layerCount, static_cast<int>(layers.size()));
        return fixtureLayers(layers, count);
    };
    return setup;
}

SceneSetup onEveryLayer(const TerrainFixture& fixture) {
    SceneSetup setup;
    setup.layers = [lines = fixture.lines()](int stageId) {
        StageMap map = emptyLayers(realShape(stageId).layerCount);
        for (auto& layer : map.layers) {
            layer.lines.assign(lines.begin(), lines.end());
        }
        return map;
    };
    return setup;
}

SceneHarness::SceneHarness(SceneSetup setup) : setup_(std::move(setup)) {
    GameWorld::instance();
    Stage::replaceFactory({0, 1, 2, 100, 101, 102}, [this](int stageId, GameScene& owner) {
        StageMap layers = setup_.layers ? setup_.layers(stageId) : emptyLayers(realShape(stageId).layerCount);
        return vx::SharedPtr<Stage>(vx::makeShared<FixtureStage>(owner, stageId, std::move(layers), &log));
    });
    scene_.emplace(setup_.saveSlot);
    scene_->seed(setup_.seed);
    scene_->setKeySource([this] { return keys.maskAt(frame_); });
}

SceneHarness::~SceneHarness() {
    // The panels the scene pushed hold it and step it once more as they go, in one pass of the
    // loop. The objects and the heroines' actions go first: a test's hooks in them may point into
    // a test body that has ended.
    retireObjects();
    GameWorld::instance().loop().run(1);
    scene_.reset();
    Stage::replaceFactory({}, {});
}

void SceneHarness::retireObjects() {
    const auto retire = [](const auto& list) {
        for (const auto& object : list) {
            object->alive = false;
        }
    };
    retire(scene_->enemies());
    retire(scene_->playerShots());
    retire(scene_->enemyShots());
    retire(scene_->deadEffects());
    retire(scene_->objects());
    retire(scene_->overlays());
    retire(scene_->frameListeners());
    scene_->purgeDeadObjects();
    scene_->getSera()->clearAction();
    scene_->getSaki()->clearAction();
}

FixtureStage& SceneHarness::stage() {
    return static_cast<FixtureStage&>(*scene_->getStage());
}

void SceneHarness::step(int n) {
    vx::game::Application& application = vx::game::Application::instance();
    for (int i = 0; i < n; ++i) {
        // Inside the main loop's listener lists, as the in-game panel's update runs it: the first
        // list resets the per-pass sound counters and starts the effects' frame.
        application.frameStartListeners().callAll();
        application.inputListeners().callAll();
        scene_->update(true);
        application.updateListeners().callAll();
        application.lateUpdateListeners().callAll();
        tapes.record(frame_);
        ++frame_;
    }
}

namespace {

// Copies the Window's panels but itself in its update.
class PanelProbe final : public vx::game::Panel {
public:
    explicit PanelProbe(std::vector<vx::SharedPtr<vx::game::Panel>>& seen) : seen_(seen) {}
    void update() override {
        seen_.clear();
        for (const vx::SharedPtr<vx::game::Panel>& panel : vx::game::Window::instance().children()) {
            if (panel.get() != this) {
                seen_.push_back(panel);
            }
        }
    }

private:
    std::vector<vx::SharedPtr<vx::game::Panel>>& seen_;
};

} // namespace

std::vector<vx::SharedPtr<vx::game::Panel>> SceneHarness::takeWindowPanels() {
    std::vector<vx::SharedPtr<vx::game::Panel>> seen;
    vx::game::Window::instance().addChild(vx::makeShared<PanelProbe>(seen));
    // The probe joins with the others at the end of the pass and reads them in the closing one.
    run(1);
    return seen;
}

void SceneHarness::run(int n) {
    GameWorld::instance().loop().run(static_cast<std::uint64_t>(n));
}

} // namespace tesk::test
