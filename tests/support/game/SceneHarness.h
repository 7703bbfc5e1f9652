#pragma once
// A real game scene on fixture stages for one test: a fixed seed, a key script read by the scene
// once per update, step(n) for scene updates and run(n) for passes of the real main loop, tapes
// recorded after every step, and one log that fixture stages and test objects write into.
#include "engine/game/Panel.h"
#include "game/scene/GameKeyState.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/FixtureStage.h"
#include "tests/support/game/Tape.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesk::test {

// Keys by update number (0 is the first update of the scene).
class KeyScript {
public:
    void hold(GameKey key, int first, int last) { spans_.push_back({key, first, last}); }
    void press(GameKey key, int frame) { hold(key, frame, frame); }
    std::uint16_t maskAt(int frame) const;

private:
    struct Span {
        GameKey key;
        int first;
        int last;
    };
    std::vector<Span> spans_;
};

struct SceneSetup {
    int saveSlot = 0;
    std::uint32_t seed = 1;
    // The layers of a stage id; empty layers of its real shape when not given.
    std::function<StageMap(int stageId)> layers;
};

// Every stage gets these layers (layer k the k-th fixture), with empty ones up to its real count.
SceneSetup onTerrain(std::vector<TerrainFixture> layers);
// Every layer of every stage holds the fixture's lines.
SceneSetup onEveryLayer(const TerrainFixture& fixture);

class SceneHarness {
public:
    explicit SceneHarness(SceneSetup setup = {});
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    GameScene& scene() { return *scene_; }
    FixtureStage& stage();

    // n scene updates with input on, each between the main loop's listener lists as in a pass.
    void step(int n = 1);
    // n passes of the real main loop (the panels on the Window step the scene).
    void run(int n);
    // The Window's panels once those pushed so far have joined, in order (the loop's empty
    // background panel among them), from one pass of the real loop that closes them all; panels
    // such as the dark panel step the scene meanwhile.
    std::vector<vx::SharedPtr<vx::game::Panel>> takeWindowPanels();
    // Steps made so far; the key script and the tapes count in steps.
    int frame() const { return frame_; }

    KeyScript keys;
    Tapes tapes;
    std::vector<std::string> log;

private:
    void retireObjects();

    SceneSetup setup_;
    std::optional<GameScene> scene_;
    int frame_ = 0;
};

} // namespace tesk::test
