#pragma once
// The real stages on the scene harness: the test archive holds the stage models and music, the
// scene enters the stage of an id through its stage change, and what the stages put into the
// scene's lists and onto the window can be looked at.
#include "engine/game/Panel.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "tests/support/game/SceneHarness.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tesk::test {

class StageScene {
public:
    // The scene on stage stageId with the given progress flags set first.
    explicit StageScene(int stageId, std::uint8_t flags = 0);
    // The triggers go first: the harness's last pass steps the scene under its dark panel, and a
    // trigger firing there would chain event scenes and stage changes without end.
    ~StageScene();

    GameScene& scene() { return harness.scene(); }
    Stage& stage() { return *scene().getStage(); }
    template <class S>
    S& stageAs() {
        return dynamic_cast<S&>(stage());
    }

    // The objects of one list of a class, in list order.
    template <class T, class List>
    static std::vector<T*> of(const List& list) {
        std::vector<T*> found;
        for (const auto& object : list) {
            if (auto* typed = dynamic_cast<T*>(object.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // The panels that join the window in one pass of the main loop.
    std::vector<vx::SharedPtr<vx::game::Panel>> joiningPanels();

    SceneHarness harness;
};

// Heroine at (x, y) on layer, at rest on the ground or in the air.
void place(PlayerCharacter& heroine, float x, float y, int layer, bool onGround);

} // namespace tesk::test
