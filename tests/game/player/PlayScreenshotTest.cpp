// The game as it plays: start-up and the real main loop on the OpenGL device, a new game chosen
// with the menu keys, then both heroines walked, jumped and swapped with scripted keyboard keys,
// and once more with a scripted pad.
// Screenshots of each heroine on the stage land under the build folder for a person to look at.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics3D.h"
#include "game/front/GameConfig.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "platform/sys/Utf.h"

#include "engine/core/MakeShared.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/FixtureStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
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
    explicit Lens(tesk::GameScene& scene) : FightingCharacter(scene, scene.activeLayer, 1) {
        collides = false;
    }
    void update() override {}
    void registerRects() override {}
    void draw(vx::game::Graphics3D& graphics) override {
        graphics.setProjection(std::numbers::pi_v<float> / 4.0f, 0.0f, 100.0f, 30000.0f);
    }
};

struct Seen {
    bool sera = false;
    float x = 0.0f;
    float y = 0.0f;
};

// Sera walks right, then jumps; the swap brings Saki, who walks and jumps in turn.
constexpr std::uint64_t walk = 330, leap = 372, change = 420, walk2 = 450, leap2 = 492, last = 520;

// How a run holds the heroine's controls in a pass: walking right (Saki's walk is `second`), Jump
// and Swap.
struct Controls {
    std::function<void(std::uint64_t pass, bool second)> walk;
    std::function<void(std::uint64_t pass)> jump, swap;
};

// A new game through the title and the first slot, then the walks, jumps and the swap; the heroine
// seen after every pass and the frames of the shots.
std::map<std::uint64_t, Seen> playBothHeroines(StartedGame& game, const Controls& controls,
                                               const std::map<std::uint64_t, std::string>& shots,
                                               std::map<std::uint64_t, std::vector<std::uint32_t>>& frames) {
    game.keys.hold(131, {enter}); // title: start
    game.keys.hold(175, {enter}); // slot 1: a new game
    for (std::uint64_t k = 0; k < 40; ++k) {
        controls.walk(walk + k, false);
        controls.walk(walk2 + k, true);
    }
    for (std::uint64_t k = 0; k < 10; ++k) {
        controls.jump(leap + k);
        controls.jump(leap2 + k);
    }
    controls.swap(change);
    vx::SharedPtr<Lens> lens;
    std::map<std::uint64_t, Seen> seen;
    {
        // The new game's opening event holds the scene; it is closed before the controls.
        const ScopedListener skipEvent(vx::game::Application::instance().frameStartListeners(), [&] {
            if (game.harness.pass() == walk - 10) {
                tesk::test::closeAllBut(tesk::test::findPanel<tesk::GamePanel>());
            }
        });
        const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
            const std::uint64_t pass = game.harness.pass();
            tesk::GamePanel* panel = tesk::test::findPanel<tesk::GamePanel>();
            if (tesk::GameScene* scene = panel ? panel->scene() : nullptr;
                scene != nullptr && scene->getPlayer()) {
                if (!lens) {
                    lens = vx::makeShared<Lens>(*scene);
                    scene->addEnemy(lens);
                }
                const tesk::PlayerCharacter& heroine = *scene->getPlayer();
                seen[pass] = {heroine.isSera, heroine.x, heroine.y};
            }
            if (shots.count(pass) != 0) {
                vx::game::GraphicManager::instance().device()->readBackBuffer(frames[pass]);
            }
        });
        game.harness.run(last);
    }
    tesk::Stage::replaceFactory({}, {});
    return seen;
}

// Sera, then Saki after the swap, walked more than 100 to the right and rose over 40 in the jump.
void expectBothWalkedAndJumped(std::map<std::uint64_t, Seen>& seen) {
    ASSERT_EQ(seen.count(walk - 1), 1u) << "the game is not running before the keys";
    for (const auto& [from, to, sera] :
         {std::tuple{walk - 1, leap + 8, true}, std::tuple{walk2 - 1, leap2 + 8, false}}) {
        SCOPED_TRACE(sera ? "Sera" : "Saki");
        const Seen& before = seen[from];
        const Seen& walked = seen[from + 40];
        const Seen& inAir = seen[to];
        EXPECT_EQ(before.sera, sera);
        EXPECT_GT(walked.x, before.x + 100.0f);
        EXPECT_GT(inAir.y, walked.y + 40.0f);
    }
}

TEST(Play, BothHeroinesWalkJumpAndSwapUnderTheKeyboard) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        floorUnderTheStart();
        StartedGame game(work, GraphicsBackend::openGL);
        const Controls keyboard{[&](std::uint64_t pass, bool) { game.keys.hold(pass, {right}); },
                                [&](std::uint64_t pass) { game.keys.hold(pass, {jump}); },
                                [&](std::uint64_t pass) { game.keys.hold(pass, {swap}); }};
        const std::map<std::uint64_t, std::string> shots = {{leap + 8, "play_sera_jump.png"},
                                                            {leap2 + 8, "play_saki_jump.png"}};
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        std::map<std::uint64_t, Seen> seen = playBothHeroines(game, keyboard, shots, frames);
        fs::create_directories(VX_SCREENSHOT_DIR);
        for (const auto& [pass, name] : shots) {
            ASSERT_EQ(frames[pass].size(), 800u * 600u) << name;
            const auto lit = std::count_if(frames[pass].begin(), frames[pass].end(),
                                           [](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0; });
            EXPECT_GT(lit, 5000) << name << ": the heroine's sprite is drawn";
            tesk::test::saveScreenshot(name, frames[pass]);
        }
        expectBothWalkedAndJumped(seen);
    });
}

// The same with the pad on the configuration's button map: Sera walks with the stick, Saki with
// the hat; Jump and Swap are the configured buttons. The menus still take Enter.
TEST(Play, BothHeroinesWalkJumpAndSwapUnderThePad) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        floorUnderTheStart();
        StartedGame game(work, GraphicsBackend::openGL);
        game.input.attachPad();
        const tesk::GameConfig& config = tesk::GameConfig::instance();
        std::map<std::uint64_t, platform::input::PadSample> pad;
        const auto button = [](int number) { return std::uint32_t{1} << number; };
        const Controls controls{[&](std::uint64_t pass, bool second) {
                                    if (second) {
                                        pad[pass].hat = platform::input::hatRight;
                                    } else {
                                        pad[pass].x = 32767;
                                    }
                                },
                                [&](std::uint64_t pass) { pad[pass].buttons |= button(config.padJump); },
                                [&](std::uint64_t pass) { pad[pass].buttons |= button(config.padSwap); }};
        const ScopedListener padScript(vx::game::Application::instance().frameStartListeners(), [&] {
            const auto found = pad.find(game.harness.pass());
            game.input.setPad(found == pad.end() ? platform::input::PadSample{} : found->second);
        });
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        std::map<std::uint64_t, Seen> seen = playBothHeroines(game, controls, {}, frames);
        expectBothWalkedAndJumped(seen);
    });
}

} // namespace
