// The scene's services on the harness: where shots go, the heroines' swaps, items with and
// without the HUD, a new game's panels, and everything a stage change does and refuses.
#include "engine/core/MakeShared.h"
#include "engine/game/SoundManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/EventPanel.h"
#include "game/ui/GameInfoPanel.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tesk::GameScene;
using tesk::PlayerCharacter;
using tesk::test::SceneHarness;
using tesk::test::TestFighter;
using tesk::test::TestListener;
using tesk::test::TestObject;
using tesk::test::TestShot;
using Panels = std::vector<vx::SharedPtr<vx::game::Panel>>;

// The panels of the game among them, by name.
std::vector<std::string> gamePanels(const Panels& panels) {
    std::vector<std::string> names;
    for (const auto& panel : panels) {
        if (const auto* event = dynamic_cast<const tesk::EventPanel*>(panel.get())) {
            names.push_back("event " + std::to_string(event->eventNo()));
        } else if (dynamic_cast<const tesk::DarkPanel*>(panel.get()) != nullptr) {
            names.push_back("dark");
        }
    }
    return names;
}

TEST(SceneServices, ShotsOfKinds2And3GoToTheEnemySide) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    for (std::uint8_t kind = 0; kind <= 6; ++kind) {
        const bool enemySide = kind == 2 || kind == 3;
        const std::size_t players = scene.playerShots().size();
        const std::size_t enemies = scene.enemyShots().size();
        scene.addShot(vx::makeShared<TestShot>(scene, 1, kind));
        EXPECT_EQ(scene.playerShots().size(), players + (enemySide ? 0 : 1)) << "kind " << int(kind);
        EXPECT_EQ(scene.enemyShots().size(), enemies + (enemySide ? 1 : 0)) << "kind " << int(kind);
    }
}

TEST(SceneServices, TheSwapIsRefusedWhileThePartnerIsDownTheSwapCancelIsNot) {
    for (const int partnerHp : {-1, 0, 1}) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        const auto sera = scene.getPlayer();
        const auto saki = scene.getPartner();
        saki->hp = partnerHp;
        const bool swapped = scene.switchCharacter();
        EXPECT_EQ(swapped, partnerHp > 0) << "partner hp " << partnerHp;
        EXPECT_EQ(scene.getPlayer(), swapped ? saki : sera);
        EXPECT_EQ(scene.seraActive(), !swapped);
        if (!swapped) {
            const auto target = vx::makeShared<TestFighter>(scene, 1);
            scene.forceSwitchCharacter(target);
            EXPECT_EQ(scene.getPlayer(), saki) << "the swap cancel takes a downed partner too";
            EXPECT_EQ(scene.getPartner(), sera);
        }
    }
}

TEST(SceneServices, AnItemIsKeptWhenTheHudIsGoneAndNoticedWhileItIsThere) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    scene.obtainItem(21);
    EXPECT_EQ(scene.inventory.count(21), 1) << "never had a HUD";
    auto hud = vx::makeShared<tesk::GameInfoPanel>(scene);
    scene.setHud(hud);
    EXPECT_EQ(scene.hud(), hud);
    hud.reset();
    EXPECT_FALSE(scene.hud());
    scene.obtainItem(21);
    EXPECT_EQ(scene.inventory.count(21), 2);
}

TEST(SceneServices, ANewGameOpensItsFirstEventThenTheDarkPanel) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    EXPECT_EQ(scene.stageId, 101);
    EXPECT_EQ(scene.activeLayer, 1);
    EXPECT_EQ(scene.tutorialId, -1);
    EXPECT_EQ(scene.playFrames, 0);
    EXPECT_EQ(gamePanels(harness.takeWindowPanels()), (std::vector<std::string>{"event 1", "dark"}));
}

// Objects in every list, a tutorial page, a target and an action, on stage 101.
struct BusyScene {
    explicit BusyScene(SceneHarness& harness) : scene(harness.scene()) {
        scene.addEnemy(vx::makeShared<TestFighter>(scene, 1));
        scene.addShot(vx::makeShared<TestShot>(scene, 1, 0));
        scene.addShot(vx::makeShared<TestShot>(scene, 1, 2));
        scene.addDeadEffect(vx::makeShared<TestFighter>(scene, 1));
        scene.addObject(vx::makeShared<TestObject>(scene, 1));
        scene.addOverlayObject(vx::makeShared<TestObject>(scene, 1));
        scene.addFrameListener(vx::makeShared<TestListener>(scene));
        scene.tutorialId = 4;
        scene.getPlayer()->setTarget(scene.enemies().front());
        harness.takeWindowPanels();
        harness.log.clear();
    }
    std::size_t objectCount() const {
        return scene.enemies().size() + scene.playerShots().size() + scene.enemyShots().size() +
               scene.deadEffects().size() + scene.objects().size() + scene.overlays().size() +
               scene.frameListeners().size();
    }
    GameScene& scene;
};

TEST(ChangeStage, StartsTheNewStageAfreshWithBothHeroinesOnItsStartLayer) {
    struct Row {
        int stageId;
        int layer;
        float x, y;
    };
    const Row rows[] = {
        {1, 3, 0.0f, -19.0f}, {0, 0, 6400.0f, 81.0f}, {102, 6, 27000.0f, 2000.0f}, {2, 4, 0.0f, 0.0f}};
    for (const Row& row : rows) {
        SceneHarness harness;
        BusyScene busy(harness);
        GameScene& scene = busy.scene;
        const auto player = scene.getPlayer();
        const auto partner = scene.getPartner();
        scene.changeStage(row.stageId);
        SCOPED_TRACE(row.stageId);
        EXPECT_EQ(scene.stageId, row.stageId);
        EXPECT_EQ(busy.objectCount(), 0u);
        EXPECT_EQ(scene.tutorialId, -1);
        EXPECT_EQ(scene.activeLayer, row.layer);
        EXPECT_EQ(player->layer, row.layer);
        EXPECT_EQ(partner->layer, row.layer);
        EXPECT_EQ(player->x, row.x);
        EXPECT_EQ(player->y, row.y);
        EXPECT_FALSE(player->getTarget());
        const float depth = scene.getStage()->getLayerDepth(row.layer) - 1.0f;
        EXPECT_EQ(player->depth, depth);
        EXPECT_EQ(partner->depth, depth);
        const std::vector<std::string> life = {"stage " + std::to_string(row.stageId) + " built",
                                               "stage 101 gone"};
        EXPECT_EQ(harness.log, life) << "the new stage is built before the old one goes";
        EXPECT_EQ(gamePanels(harness.takeWindowPanels()), std::vector<std::string>{"dark"});
        EXPECT_EQ(scene.progressFlags.test(0) && scene.progressFlags.test(1), row.stageId == 102);
    }
}

TEST(ChangeStage, RevivesADownedPartnerOnlyWhenTheStageChanges) {
    struct Row {
        int to;
        std::int32_t partnerHp;
        std::int32_t wantHp;
    };
    const Row rows[] = {{1, -1, 1}, {1, 0, 1}, {1, 5, 5}, {101, -1, -1}, {101, 0, 0}};
    for (const Row& row : rows) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        scene.getPartner()->hp = row.partnerHp;
        scene.getPlayer()->hp = -1;
        scene.changeStage(row.to);
        EXPECT_EQ(scene.getPartner()->hp, row.wantHp) << "to " << row.to << " from hp " << row.partnerHp;
        EXPECT_EQ(scene.getPlayer()->hp, -1) << "the current heroine is left as she is";
    }
}

TEST(ChangeStage, StartsTheBaseMusicOnlyWhenEnteringTheBaseFromElsewhere) {
    struct Row {
        int from;
        int to;
        bool music;
    };
    const Row rows[] = {{101, 0, true}, {0, 0, false}, {0, 1, false}, {101, 100, false}, {1, 2, false}};
    for (const Row& row : rows) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        if (row.from != scene.stageId) {
            scene.changeStage(row.from);
        }
        auto& music = vx::game::SoundManager::instance().bgmPlayer();
        music.stop();
        scene.changeStage(row.to);
        EXPECT_EQ(music.getState() == vx::game::SoundPlayer::playing, row.music)
            << row.from << " to " << row.to;
        music.stop();
    }
}

TEST(ChangeStage, AnIdWithoutAStageIsRefusedAndChangesNothing) {
    for (const int id : {3, -1, 99}) {
        SceneHarness harness;
        BusyScene busy(harness);
        GameScene& scene = busy.scene;
        const auto stage = scene.getStage();
        const std::size_t objects = busy.objectCount();
        testing::internal::CaptureStderr();
        scene.changeStage(id);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("no stage " + std::to_string(id)), std::string::npos) << said;
        EXPECT_EQ(scene.getStage(), stage);
        EXPECT_EQ(scene.stageId, 101);
        EXPECT_EQ(busy.objectCount(), objects);
        EXPECT_EQ(scene.tutorialId, 4);
        EXPECT_TRUE(gamePanels(harness.takeWindowPanels()).empty()) << "no dark panel";
    }
}

TEST(StageLayers, ALayerTheStageLacksHasNoTerrainAndACharacterOnItFallsFreely) {
    SceneHarness harness(tesk::test::onTerrain({{}, tesk::test::fixtures::flatFloor()}));
    GameScene& scene = harness.scene();
    const tesk::Stage& stage = *scene.getStage();
    ASSERT_EQ(stage.getLayerCount(), 3);
    EXPECT_FALSE(stage.getTerrainLines(1).empty());
    for (const int layer : {-1, 3, 1000}) {
        EXPECT_TRUE(stage.getTerrainLines(layer).empty()) << layer;
        EXPECT_TRUE(stage.getMapRects(layer).empty()) << layer;
        EXPECT_TRUE(stage.getMapTriangles(layer).empty()) << layer;
    }
    const auto lost = vx::makeShared<TestFighter>(scene, 1000);
    lost->y = 100.0f;
    scene.addEnemy(lost);
    harness.step(30);
    EXPECT_LT(lost->y, -100.0f) << "through where layer 1 has its floor";
}

TEST(ChangeStageDeathTest, IsAProgrammingErrorInsideTheUpdate) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    const auto listener = vx::makeShared<TestListener>(scene);
    listener->onUpdate = [&](TestListener&) { scene.changeStage(1); };
    scene.addFrameListener(listener);
    EXPECT_DEATH(harness.step(), "changeStage");
}

} // namespace
