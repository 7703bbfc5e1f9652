// The heads-up display over a real scene: its state (the main and enemy bars, the tutorial page,
// the item notice) and what it puts into the 2D batch: bar widths, number layout and colours,
// faces, combo fades, the notice slide, the tutorial box, the enemy's gauge and portrait, and
// nothing at all while an event scene hides it.
#include "game/ui/GameInfoPanel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerCharacter.h"
#include "tests/game/ui/DrawnQuads.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tesk {
namespace {

using test::at;
using test::Quad;
using test::SceneHarness;
using test::takeQuads;
using test::textureOf;
using test::widths;
using test::withTexture;

class Dummy final : public FightingCharacter {
public:
    Dummy(GameScene& scene, std::int32_t hp) : FightingCharacter(scene, 0, 100) { this->hp = hp; }
    void update() override {}
    void registerRects() override {}
    void draw(vx::game::Graphics3D&) override {}
};

class TestEnemy final : public Enemy {
public:
    TestEnemy(GameScene& scene, std::int32_t hp) : Enemy(scene, 0, 100) { this->hp = hp; }
    std::int32_t getKind() const override { return 0; }

protected:
    void decide() override {}
    void defeatSteps() override {}
};

// Counts as front-most, so that its child (the HUD) does too.
class ActiveHost final : public vx::game::Panel {
public:
    ActiveHost() { activeRoot = true; }
};

class Hud : public testing::Test {
protected:
    Hud() {
        host->addChild(hud);
        host->updateTree();
    }
    ~Hud() override { hud->close(); }

    std::vector<std::int32_t> enemyBar(int frames) {
        std::vector<std::int32_t> shown;
        for (int i = 0; i < frames; ++i) {
            hud->update();
            shown.push_back(hud->enemyBarShown());
        }
        return shown;
    }
    void update(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            hud->update();
        }
    }
    std::vector<Quad> draw() {
        hud->draw2D(graphics);
        return takeQuads(graphics);
    }

    SceneHarness harness;
    GameScene& scene = harness.scene();
    PlayerCharacter& player = *scene.getPlayer();
    vx::SharedPtr<ActiveHost> host = vx::makeShared<ActiveHost>();
    vx::SharedPtr<GameInfoPanel> hud = vx::makeShared<GameInfoPanel>(scene);
    vx::SharedPtr<vx::game::GraphicDevice> device =
        vx::game::GraphicManager::instance().createGraphicDevice();
    vx::game::Graphics2D& graphics = device->graphics2D();
};

TEST_F(Hud, MainBarJumpsFirstThenDrainsTwoPixelsAFrame) {
    update();
    EXPECT_EQ(hud->hpBarShown(), 240);
    player.hp = player.maxHp / 2;
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 3; ++i) {
        update();
        shown.push_back(hud->hpBarShown());
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{238, 236, 234}));
    // During a combo its damage still counts as health: the bar does not move.
    player.comboDamage = player.maxHp - player.hp;
    update();
    EXPECT_EQ(hud->hpBarShown(), 240);
}

// The drained part is the dark image under the fill; a swap shows the new heroine's bar at once.
TEST_F(Hud, MainBarDrawsItsDrainedPartUnderTheFill) {
    const vx::game::Texture* dark = textureOf(u"data/gauge/new/hp_bar_dark.png");
    const vx::game::Texture* fill = textureOf(u"data/gauge/new/hp_bar.png");
    const auto bar = [&] {
        const std::vector<Quad> quads = at(draw(), 136, 72);
        EXPECT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads.at(0).texture, dark);
        EXPECT_EQ(quads.at(1).texture, fill);
        EXPECT_EQ(quads.at(0).height, 7.0f);
        return widths(quads);
    };
    player.maxHp = 1000;
    player.hp = 1000;
    update();
    player.hp = 500;
    update(2);
    EXPECT_EQ(bar(), (std::vector<float>{236, 120}));
    // A combo's damage stays dark while the combo runs.
    player.comboDamage = 250;
    update();
    EXPECT_EQ(bar(), (std::vector<float>{234, 120}));
    player.comboDamage = 0;
    PlayerCharacter& partner = *scene.getPartner();
    partner.maxHp = 1000;
    partner.hp = 250;
    ASSERT_TRUE(scene.switchCharacter());
    update();
    EXPECT_EQ(bar(), (std::vector<float>{60, 60}));
}

TEST_F(Hud, EnemyBarNeverRisesAndJumpsOnANewTarget) {
    auto a = vx::makeShared<TestEnemy>(scene, 50);
    auto b = vx::makeShared<TestEnemy>(scene, 100);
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

// Only an enemy has a gauge: its drained part, its fill, the armour over them and its mirrored
// portrait at (736, 8). Another kind of target, or a lost game, shows none of it.
TEST_F(Hud, EnemyGaugeWithArmourAndPortrait) {
    const vx::game::Texture* barBack = textureOf(u"data/gauge/new/bar_back_enemy.png");
    const vx::game::Texture* dark = textureOf(u"data/gauge/new/hp_bar_enemy_dark.png");
    const vx::game::Texture* fill = textureOf(u"data/gauge/new/hp_bar_enemy.png");
    const vx::game::Texture* armour = textureOf(u"data/gauge/new/armor_bar_enemy.png");
    const vx::game::Texture* face = textureOf(u"data/character/saki_face_sub.png");
    auto enemy = vx::makeShared<TestEnemy>(scene, 50);
    enemy->portrait = vx::makeShared<vx::game::FileImage>(u"data/character/saki_face_sub.png");
    player.setTarget(enemy);
    update();
    enemy->hp = 45;
    enemy->armour = 150;
    enemy->extraArmour = 50;
    update();
    const std::vector<Quad> quads = draw();
    const std::vector<Quad> gauge = at(quads, 593, 64);
    ASSERT_EQ(gauge.size(), 3u);
    EXPECT_EQ(gauge[0].texture, dark);
    EXPECT_EQ(gauge[1].texture, fill);
    EXPECT_EQ(gauge[2].texture, armour);
    EXPECT_EQ(widths(gauge), (std::vector<float>{62, 57, 128}));
    EXPECT_EQ(withTexture(quads, barBack).size(), 1u);
    const std::vector<Quad> portrait = at(quads, 736, 8);
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].texture, face);
    EXPECT_GT(portrait[0].u0, portrait[0].u1) << "mirrored";

    scene.gameOver = true;
    EXPECT_TRUE(withTexture(draw(), barBack).empty());
    scene.gameOver = false;
    player.setTarget(vx::makeShared<Dummy>(scene, 50));
    update();
    EXPECT_TRUE(withTexture(draw(), barBack).empty());
    EXPECT_EQ(hud->enemyBarShown(), 62) << "no enemy, no bar change";
}

TEST_F(Hud, EnemyComboTimerIsLongerForADownedEnemy) {
    auto a = vx::makeShared<TestEnemy>(scene, 10);
    player.setTarget(a);
    a->comboTimer = 5;
    a->comboHits = 3;
    update();
    EXPECT_EQ(hud->enemyComboTimer(), 35);
    a->hp = 0;
    update();
    EXPECT_EQ(hud->enemyComboTimer(), 75);
}

// Glyphs on y 64 (HP) from x 144: H, P, the current value from 171, "/", the maximum from 216,
// each digit 9 px on; every one over its black shadow one pixel down and right. One colour for
// the whole line: white from 30 %, yellow below, red at 0.
TEST_F(Hud, NumbersAndTheirColour) {
    player.maxHp = 1000;
    player.hp = 25;
    update();
    std::vector<Quad> quads = draw();
    const auto line = [](const std::vector<Quad>& all, float top) {
        std::vector<float> lefts;
        for (const Quad& q : all) {
            if (q.top == top && q.left >= 140 && q.left < 260) {
                lefts.push_back(q.left);
            }
        }
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    };
    EXPECT_EQ(line(quads, 64), (std::vector<float>{144, 153, 171, 180, 207, 216, 225, 234, 243}));
    EXPECT_EQ(line(quads, 65), (std::vector<float>{145, 154, 172, 181, 208, 217, 226, 235, 244}));

    struct Row {
        std::int32_t hp;
        const char* colour;
    };
    std::vector<const vx::game::Texture*> slashes;
    for (const Row& row : {Row{1000, "white"}, Row{299, "yellow"}, Row{0, "red"}}) {
        player.hp = row.hp;
        quads = draw();
        const std::vector<Quad> slash = at(quads, 207, 64);
        ASSERT_EQ(slash.size(), 1u) << row.colour;
        EXPECT_NE(slash[0].texture, at(quads, 208, 65).at(0).texture) << row.colour << " over a black shadow";
        slashes.push_back(slash[0].texture);
    }
    EXPECT_NE(slashes[0], slashes[1]);
    EXPECT_NE(slashes[1], slashes[2]);
    EXPECT_NE(slashes[0], slashes[2]);
    // At 0 hp the current "0" and the maximum's "0"s are the same red glyph.
    EXPECT_EQ(at(quads, 171, 64).at(0).texture, at(quads, 225, 64).at(0).texture);
}

// Taking a combo, the played heroine's face cell shakes with the hit: 6, then -5 frames later.
TEST_F(Hud, FaceCellAndShake) {
    struct Row {
        std::int32_t hp;
        float left, top;
        float cellX, cellY;
    };
    player.hurtFaceVariant = 1;
    player.comboTimer = 0;
    player.downFrames = 0;
    player.hitThisFrame = true;
    update();
    player.hitThisFrame = false;
    const auto face = [&] {
        std::vector<Quad> found;
        for (const Quad& q : draw()) {
            if (q.width == 96 && q.height == 96) {
                found.push_back(q);
            }
        }
        EXPECT_EQ(found.size(), 1u);
        return found.at(0);
    };
    const auto expectFace = [&](const Row& row) {
        const Quad q = face();
        EXPECT_EQ(q.left, row.left);
        EXPECT_EQ(q.top, row.top);
        EXPECT_FLOAT_EQ(q.u0 * static_cast<float>(q.texture->allocatedWidth()), row.cellX);
        EXPECT_FLOAT_EQ(q.v0 * static_cast<float>(q.texture->allocatedHeight()), row.cellY);
    };
    expectFace({player.hp, 22, 22, 96, 192});
    update();
    player.hp = player.maxHp / 5;
    expectFace({player.hp, 11, -4, 192, 96});
    // Partner's face: 64 x 64 at (96, 0), down when her hp is gone.
    scene.getPartner()->hp = 0;
    const std::vector<Quad> partner = at(draw(), 96, 0);
    ASSERT_EQ(partner.size(), 1u);
    EXPECT_EQ(partner[0].width, 64.0f);
    EXPECT_FLOAT_EQ(partner[0].v0 * static_cast<float>(partner[0].texture->allocatedHeight()), 64.0f);
}

// Opaque and in place from 10 frames left; over the last ten the enemy's display fades and slides
// left, the heroine's right (at 1 frame: alpha 25, 14 px).
TEST_F(Hud, CombosFadeAndSlideOverTheirLastTenFrames) {
    const vx::game::Texture* enemyLabels = textureOf(u"data/text.png");
    const vx::game::Texture* heroineLabels = textureOf(u"data/text2.png");
    auto enemy = vx::makeShared<TestEnemy>(scene, 50);
    player.setTarget(enemy);
    enemy->comboTimer = 0;
    enemy->comboHits = 12;
    player.comboTimer = 0;
    player.comboHits = 3;
    update();
    enemy->comboTimer = -1;
    player.comboTimer = -1;
    struct Row {
        std::int32_t timer;
        float offset;
        std::uint32_t alpha;
    };
    std::int32_t timer = 35;
    for (const Row& row : {Row{35, 0, 255}, Row{10, 0, 255}, Row{5, 8, 127}, Row{1, 14, 25}}) {
        update(timer - row.timer);
        timer = row.timer;
        ASSERT_EQ(hud->playerComboTimer(), row.timer);
        const std::vector<Quad> quads = draw();
        const std::vector<Quad> left = at(withTexture(quads, enemyLabels), 90 - row.offset, 208);
        const std::vector<Quad> right = at(withTexture(quads, heroineLabels), 490 + row.offset, 208);
        ASSERT_EQ(left.size(), 1u) << row.timer;
        ASSERT_EQ(right.size(), 1u) << row.timer;
        EXPECT_EQ(left[0].alpha, row.alpha) << row.timer;
        EXPECT_EQ(right[0].alpha, row.alpha) << row.timer;
        EXPECT_EQ(left[0].width, 120.0f);
    }
    update();
    EXPECT_TRUE(withTexture(draw(), heroineLabels).empty());
}

TEST_F(Hud, TutorialPageIsRebuiltOnlyForKnownIds) {
    struct Row {
        std::int32_t id;
        std::size_t lines;
    };
    const Row rows[] = {{6, 1}, {3, 6}, {12, 0}, {-1, 0}, {1000, 0}, {11, 2}};
    for (const Row& row : rows) {
        scene.tutorialId = row.id;
        update();
        EXPECT_EQ(hud->tutorialPage(), row.id);
        EXPECT_EQ(hud->tutorialLineCount(), row.lines) << row.id;
    }
}

// The box of n lines ends at y 594: one line at (10, 562), four at (10, 514); at 192 of 255.
TEST_F(Hud, TutorialBoxGrowsUpwardsFrom594) {
    const vx::game::Texture* window = textureOf(u"data/system_win.png");
    struct Row {
        std::int32_t id;
        float top;
    };
    for (const Row& row : {Row{6, 562}, Row{0, 514}}) {
        scene.tutorialId = row.id;
        update();
        const std::vector<Quad> box = withTexture(draw(), window);
        ASSERT_FALSE(box.empty()) << row.id;
        float left = box[0].left, top = box[0].top, bottom = 0;
        for (const Quad& q : box) {
            left = std::min(left, q.left);
            top = std::min(top, q.top);
            bottom = std::max(bottom, q.top + q.height);
            EXPECT_EQ(q.alpha, 192u);
        }
        EXPECT_EQ(left, 10.0f) << row.id;
        EXPECT_EQ(top, row.top) << row.id;
        EXPECT_EQ(bottom, 594.0f) << row.id;
    }
    // Behind another panel the box is not drawn.
    const auto front = vx::makeShared<ActiveHost>();
    host->addChild(front);
    host->updateTree();
    EXPECT_TRUE(withTexture(draw(), window).empty());
    front->close();
    host->updateTree();
}

TEST_F(Hud, ItemNoticeRunsTwoHundredFramesAndRestartsOnTheNextItem) {
    hud->showItemNotice(10);
    update(150);
    EXPECT_EQ(hud->noticeTimer(), 50);
    hud->showItemNotice(99); // no such item: an empty name
    EXPECT_EQ(hud->noticeTimer(), 200);
}

// The backing sits at (slide - 240, 540): in over 40 frames, 120 at rest, out over 40; while it
// shows, the tutorial box does not.
TEST_F(Hud, ItemNoticeSlidesAndHidesTheTutorialBox) {
    const vx::game::Texture* backing = textureOf(u"data/system_graphic/black_grad.png");
    const vx::game::Texture* window = textureOf(u"data/system_win.png");
    scene.tutorialId = 6;
    update();
    hud->showItemNotice(10);
    struct Row {
        std::int32_t timer;
        float left;
    };
    std::int32_t timer = 200;
    for (const Row& row : {Row{200, -240}, Row{180, -70.294f}, Row{160, 0}, Row{40, 0}, Row{20, -70.294f},
                           Row{1, -230.576f}}) {
        update(timer - row.timer);
        timer = row.timer;
        const std::vector<Quad> quads = draw();
        const std::vector<Quad> notice = withTexture(quads, backing);
        ASSERT_EQ(notice.size(), 1u) << row.timer;
        EXPECT_NEAR(notice[0].left, row.left, 0.01f) << row.timer;
        EXPECT_EQ(notice[0].top, 540.0f);
        EXPECT_TRUE(withTexture(quads, window).empty()) << row.timer;
    }
    update();
    const std::vector<Quad> quads = draw();
    EXPECT_TRUE(withTexture(quads, backing).empty());
    EXPECT_FALSE(withTexture(quads, window).empty());
}

// Hidden while an event scene runs: not even the flash or the frame rate.
TEST_F(Hud, DrawsNothingWhileHidden) {
    update();
    scene.hidden = true;
    scene.startFlash(0xFFFFFFFF, 20);
    EXPECT_TRUE(draw().empty());
    scene.hidden = false;
    EXPECT_FALSE(draw().empty());
}

} // namespace
} // namespace tesk
