// The game as it plays: start-up and the real main loop on the OpenGL device, a new game chosen
// with the menu keys, then both heroines walked, jumped and swapped with scripted keyboard keys.
// Screenshots of each heroine on the stage land under the build folder for a person to look at.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "platform/sys/Utf.h"

#include "engine/core/MakeShared.h"
#include "tests/game/scene/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/FixtureStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::test::GraphicsBackend;

// Scan codes: Enter, Right, and the configuration's default Jump (X) and Swap (A).
constexpr std::uint8_t enter = 28, right = 205, jump = 45, swap = 30;

// A new game starts on stage 101 at (0, 0); until its terrain is built every layer gets a floor
// under the start.
void floorUnderTheStart() {
    tesk::Stage::replaceFactory({101}, [](int stageId, tesk::GameScene& owner) {
        tesk::test::TerrainFixture floor;
        floor.floor(-4000, 4000, -80);
        const int layers = tesk::test::realShape(stageId).layerCount;
        const std::vector<tesk::test::TerrainFixture> all(static_cast<std::size_t>(layers), floor);
        return vx::SharedPtr<tesk::Stage>(vx::makeShared<tesk::test::FixtureStage>(
            owner, stageId, tesk::test::fixtureLayers(all, layers), nullptr));
    });
}

// The fixture stage draws no scenery and leaves the device's projection, whose far plane would cut
// the heroines off; a real stage sets this one. Drawn first of the scene's characters.
class Lens final : public tesk::FightingCharacter {
public:
    explicit Lens(tesk::GameScene& scene) : FightingCharacter(scene, scene.activeLayer, 1) { collides = false; }
    void update() override {}
    void registerRects() override {}
    void draw(vx::game::Graphics3D& graphics) override {
        graphics.setProjection(std::numbers::pi_v<float> / 4.0f, 0.0f, 100.0f, 30000.0f);
    }
};

struct Seen {
    bool playing = false; // the game panel takes the keys
    bool sera = false;
    float x = 0.0f;
    float y = 0.0f;
};

TEST(Play, BothHeroinesWalkJumpAndSwapUnderTheKeyboard) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        floorUnderTheStart();
        StartedGame game(work, GraphicsBackend::openGL);
        game.keys.hold(131, {enter}); // title: start
        game.keys.hold(175, {enter}); // slot 1: a new game
        // The new game's opening event shows from pass 236: three pages, then it fades out and the
        // game fades in.
        for (const std::uint64_t page : {240, 250, 260}) {
            game.keys.hold(page, {enter});
        }
        // Sera walks right, then jumps; the swap brings Saki, who walks and jumps in turn.
        constexpr std::uint64_t walk = 450, leap = 492, change = 540, walk2 = 570, leap2 = 612, last = 640;
        for (std::uint64_t pass = walk; pass < walk + 40; ++pass) {
            game.keys.hold(pass, {right});
        }
        for (std::uint64_t pass = leap; pass < leap + 10; ++pass) {
            game.keys.hold(pass, {jump});
        }
        game.keys.hold(change, {swap});
        for (std::uint64_t pass = walk2; pass < walk2 + 40; ++pass) {
            game.keys.hold(pass, {right});
        }
        for (std::uint64_t pass = leap2; pass < leap2 + 10; ++pass) {
            game.keys.hold(pass, {jump});
        }
        vx::SharedPtr<Lens> lens;
        std::map<std::uint64_t, Seen> seen;
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        const std::map<std::uint64_t, std::string> shots = {{leap + 8, "play_sera_jump.png"},
                                                            {leap2 + 8, "play_saki_jump.png"}};
        {
            const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
                const std::uint64_t pass = game.harness.pass();
                tesk::GamePanel* panel = tesk::test::findPanel<tesk::GamePanel>();
                if (tesk::GameScene* scene = panel ? panel->scene() : nullptr; scene != nullptr && scene->getPlayer()) {
                    if (!lens) {
                        lens = vx::makeShared<Lens>(*scene);
                        scene->addEnemy(lens);
                    }
                    const tesk::PlayerCharacter& heroine = *scene->getPlayer();
                    seen[pass] = {panel->isActive(), heroine.isSera, heroine.x, heroine.y};
                }
                if (shots.count(pass) != 0) {
                    vx::game::GraphicManager::instance().device()->readBackBuffer(frames[pass]);
                }
            });
            game.harness.run(last);
        }
        tesk::Stage::replaceFactory({}, {});
        fs::create_directories(VX_SCREENSHOT_DIR);
        for (const auto& [pass, name] : shots) {
            ASSERT_EQ(frames[pass].size(), 800u * 600u) << name;
            const auto lit = std::count_if(frames[pass].begin(), frames[pass].end(),
                                           [](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0; });
            EXPECT_GT(lit, 5000) << name << ": the heroine's sprite is drawn";
            tesk::test::saveScreenshot(name, frames[pass]);
        }
        ASSERT_EQ(seen.count(walk - 1), 1u) << "the game is not running before the keys";
        ASSERT_TRUE(seen[walk - 1].playing) << "another panel covers the game before the keys";
        for (const auto& [from, to, sera] : {std::tuple{walk - 1, leap + 8, true}, std::tuple{walk2 - 1, leap2 + 8, false}}) {
            SCOPED_TRACE(sera ? "Sera" : "Saki");
            const Seen& before = seen[from];
            const Seen& walked = seen[from + 40];
            const Seen& inAir = seen[to];
            EXPECT_EQ(before.sera, sera);
            EXPECT_GT(walked.x, before.x + 100.0f);
            EXPECT_GT(inAir.y, walked.y + 40.0f);
        }
    });
}

} // namespace
