// The heads-up display over a real scene: the main and enemy bars, the tutorial page, the item
// notice, and nothing at all drawn while an event scene hides it.
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/GameInfoPanel.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

using test::SceneHarness;

class Dummy final : public FightingCharacter {
public:
    Dummy(GameScene& scene, std::int32_t hp) : FightingCharacter(scene, 0, 100) { this->hp = hp; }
    void update() override {}
    void registerRects() override {}
    void draw(vx::game::Graphics3D&) override {}
};

class Hud : public testing::Test {
protected:
    std::vector<std::int32_t> enemyBar(int frames) {
        std::vector<std::int32_t> shown;
        for (int i = 0; i < frames; ++i) {
            hud.update();
            shown.push_back(hud.enemyBarShown());
        }
        return shown;
    }

    SceneHarness harness;
    GameScene& scene = harness.scene();
    PlayerCharacter& player = *scene.getPlayer();
    GameInfoPanel hud{scene};
};

TEST_F(Hud, MainBarJumpsFirstThenDrainsTwoPixelsAFrame) {
    hud.update();
    EXPECT_EQ(hud.hpBarShown(), 240);
    player.hp = player.maxHp / 2;
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 3; ++i) {
        hud.update();
        shown.push_back(hud.hpBarShown());
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{238, 236, 234}));
    // During a combo its damage still counts as health: the bar does not move.
    player.comboDamage = player.maxHp - player.hp;
    hud.update();
    EXPECT_EQ(hud.hpBarShown(), 240);
}

TEST_F(Hud, EnemyBarNeverRisesAndJumpsOnANewTarget) {
    auto a = vx::makeShared<Dummy>(scene, 50);
    auto b = vx::makeShared<Dummy>(scene, 100);
    player.setTarget(a);
    EXPECT_EQ(enemyBar(1), (std::vector<std::int32_t>{64}));
    a->hp = 45;
    EXPECT_EQ(enemyBar(4), (std::vector<std::int32_t>{62, 60, 58, 57}));
    a->hp = 90;
    EXPECT_EQ(enemyBar(1), (std::vector<std::int32_t>{57}));
    player.setTarget(b);
    EXPECT_EQ(enemyBar(1), (std::vector<std::int32_t>{128}));
    player.setTarget(a);
    EXPECT_EQ(enemyBar(1), (std::vector<std::int32_t>{115}));
}

TEST_F(Hud, EnemyComboTimerIsLongerForADownedEnemy) {
    auto a = vx::makeShared<Dummy>(scene, 10);
    player.setTarget(a);
    a->comboTimer = 5;
    a->comboHits = 3;
    hud.update();
    EXPECT_EQ(hud.enemyComboTimer(), 35);
    a->hp = 0;
    hud.update();
    EXPECT_EQ(hud.enemyComboTimer(), 75);
}

TEST_F(Hud, TutorialPageIsRebuiltOnlyForKnownIds) {
    struct Row {
        std::int32_t id;
        std::size_t lines;
    };
    const Row rows[] = {{6, 1}, {3, 6}, {12, 0}, {-1, 0}, {1000, 0}, {11, 2}};
    for (const Row& row : rows) {
        scene.tutorialId = row.id;
        hud.update();
        EXPECT_EQ(hud.tutorialPage(), row.id);
        EXPECT_EQ(hud.tutorialLineCount(), row.lines) << row.id;
    }
}

TEST_F(Hud, ItemNoticeRunsTwoHundredFramesAndRestartsOnTheNextItem) {
    hud.showItemNotice(10);
    for (int i = 0; i < 150; ++i) {
        hud.update();
    }
    EXPECT_EQ(hud.noticeTimer(), 50);
    hud.showItemNotice(99); // no such item: an empty name
    EXPECT_EQ(hud.noticeTimer(), 200);
}

TEST_F(Hud, DrawsNothingWhileHidden) {
    const auto device = vx::game::GraphicManager::instance().createGraphicDevice();
    vx::game::Graphics2D& graphics = device->graphics2D();
    hud.update();
    graphics.flush();
    scene.hidden = true;
    scene.startFlash(0xFFFFFFFF, 20);
    hud.draw2D(graphics);
    EXPECT_TRUE(graphics.vertices().empty());
    scene.hidden = false;
    hud.draw2D(graphics);
    EXPECT_FALSE(graphics.vertices().empty());
    graphics.flush();
}

} // namespace
} // namespace tesk
