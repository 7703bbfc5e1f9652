// What the stages do while played: the base's save point and exit, the grassland's tutorial pages
// and story trigger, the woods' boss countdown and the layer models they draw.
#include "engine/game/Window.h"
#include "game/enemies/Alraune.h"
#include "game/enemies/Mill.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerEventFall.h"
#include "game/scene/EffectObject.h"
#include "game/stages/EventObject.h"
#include "game/stages/Kyoten.h"
#include "game/stages/SaveObject.h"
#include "game/stages/TutorialMessage.h"
#include "game/stages/WoodsStage.h"
#include "game/ui/EventPanel.h"
#include "game/ui/WorldMapPanel.h"
#include "tests/game/stages/StageTestSupport.h"
#include "tests/support/game/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using tesk::PlayerCharacter;
using tesk::test::place;
using tesk::test::StageScene;

// The cast gives null both for another action and for no action at all, so either case reads as
// not falling.
bool inEventFall(const PlayerCharacter& heroine) {
    return dynamic_cast<const tesk::PlayerEventFall*>(heroine.action.get()) != nullptr;
}

// Goes through joiningPanels, so each call runs the main loop and moves the game on. Call it only
// after the step whose panel is wanted, and don't count on positions staying put across it.
int eventPanels(StageScene& s, int eventNo) {
    int found = 0;
    for (const auto& panel : s.joiningPanels()) {
        const auto* event = dynamic_cast<const tesk::EventPanel*>(panel.get());
        found += event != nullptr && event->eventNo() == eventNo ? 1 : 0;
    }
    return found;
}

// One row is one step of the same save point. The rows share its armed flag, so each depends on
// the state the row before left, and reordering or inserting rows changes what later ones must
// expect.
struct SaveRow {
    float x;
    int layer;
    bool saves;
    bool armedAfter;
    const char* why;
};

// The point is at (7600, 0) on layer 0; the heroine's steps in order.
const SaveRow saveRows[] = {
    {7699.0f, 0, true, false, "within 100 px saves"},
    {7600.0f, 0, false, false, "disarmed"},
    {8000.0f, 0, false, false, "400 px away does not re-arm"},
    {7600.0f, 0, false, false, "and back does not save"},
    {8101.0f, 0, false, true, "501 px away re-arms"},
    {7650.0f, 1, false, true, "another layer within 100 px does not save"},
    {8200.0f, 1, false, true, "beyond 500 px on any layer re-arms"},
    {7700.0f, 0, false, true, "exactly 100 px does not save"},
    {7601.0f, 0, true, false, "armed again: saves"},
};

TEST(BaseStage, SavePointSavesOncePerApproachAndOnlySignalsASave) {
    StageScene s(0);
    tesk::GameScene& scene = s.scene();
    // front() needs a non-empty list, so the base must have placed its save point by now.
    auto* point = StageScene::of<tesk::SaveObject>(scene.objects()).front();
    const std::filesystem::path file = tesk::test::GameWorld::instance().directory() + "/save/save1.dat";
    std::filesystem::remove(file);
    PlayerCharacter& heroine = *scene.getPlayer();
    for (const SaveRow& row : saveRows) {
        SCOPED_TRACE(row.why);
        // Each row starts without a file, so its existence after the step speaks for that row
        // alone and not for an earlier save.
        std::filesystem::remove(file);
        const std::size_t objects = scene.objects().size();
        // Drains the sounds noted so far; the second take below then holds only what this step
        // played.
        tesk::test::GameWorld::instance().sound.takeFiles();
        place(heroine, row.x, 0.0f, row.layer, true);
        point->step();
        EXPECT_EQ(std::filesystem::exists(file), row.saves);
        EXPECT_EQ(scene.objects().size(), objects + (row.saves ? 1 : 0)) << "the burst";
        const std::vector<std::string> sounds = tesk::test::GameWorld::instance().sound.takeFiles();
        EXPECT_EQ(sounds.size(), row.saves ? 1u : 0u);
        EXPECT_EQ(point->armed, row.armedAfter);
    }
    // A save that fails plays nothing, adds no burst and leaves the point armed for another try.
    scene.savePath = u"data.dat/save1.dat";
    // The last row saved and left the point disarmed. Standing 1400 px away, beyond the 500 px
    // limit, arms it again, so the step at 7600 really attempts the save that has to fail.
    place(heroine, 9000.0f, 0.0f, 0, true);
    point->step();
    place(heroine, 7600.0f, 0.0f, 0, true);
    const std::size_t objects = scene.objects().size();
    point->step();
    EXPECT_TRUE(point->armed);
    EXPECT_EQ(scene.objects().size(), objects);
    EXPECT_TRUE(tesk::test::GameWorld::instance().sound.takeFiles().empty());
}

// Both base stages get the same two airborne positions, but only stage 0 may start the event fall;
// stage 100 has to leave her action alone. The pair 3800 and 3799.9 pins the comparison as strict.
TEST(BaseStage, TheLeftEdgeOpensTheMapOnTheGroundAndFallsFirstInTheAir) {
    for (int stageId : {0, 100}) {
        SCOPED_TRACE(stageId);
        StageScene s(stageId);
        PlayerCharacter& heroine = *s.scene().getPlayer();
        place(heroine, 3800.0f, 500.0f, 0, false);
        s.stage().update();
        EXPECT_FALSE(inEventFall(heroine)) << "3800 is not left of the exit";
        place(heroine, 3799.9f, 500.0f, 0, false);
        s.stage().update();
        EXPECT_EQ(inEventFall(heroine), stageId == 0) << "airborne left of 3800: the event fall";
    }
}

TEST(BaseStage, TheGroundLeftOfTheExitOpensOneMap) {
    StageScene s(0);
    PlayerCharacter& heroine = *s.scene().getPlayer();
    place(heroine, 3799.9f, 0.0f, 0, true);
    s.stage().update();
    // Both updates run before the window is looked at, so a second map opened by the later one
    // would make the count 2.
    s.stage().update();
    int maps = 0;
    for (const auto& panel : s.joiningPanels()) {
        maps += dynamic_cast<const tesk::WorldMapPanel*>(panel.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(maps, 1) << "a second update while the map is open opens no other";
    EXPECT_FALSE(inEventFall(heroine));
}

TEST(BaseStage, BossVariantCountsToTheMill) {
    StageScene s(100);
    auto& base = s.stageAs<tesk::Kyoten>();
    // The updates are called directly and no main loop pass follows the stage change, so the
    // counter holds exactly the number of calls. After 259 the enemy list is still empty; the
    // 260th call reaches bossFrame and brings the Mill.
    for (int i = 0; i < 259; ++i) {
        s.stage().update();
    }
    EXPECT_TRUE(s.scene().enemies().empty());
    EXPECT_EQ(base.frameCounter, 259);
    s.stage().update();
    EXPECT_EQ(base.frameCounter, tesk::Kyoten::bossFrame);
    ASSERT_EQ(s.scene().enemies().size(), 1u);
    EXPECT_NE(vx::dynamicPointerCast<tesk::Mill>(s.scene().enemies().front()), nullptr);
    EXPECT_EQ(s.scene().enemies().front()->x, 7000.0f);
    EXPECT_EQ(s.scene().getPlayer()->getTarget(), s.scene().enemies().front());
}

// page is the tutorialId expected after the messages ran. 0 is the value set beforehand, so it
// means no message wrote anything, while -1 is written by a message in range that has no page for
// her layer.
struct PageRow {
    float x;
    int layer;
    int page;
    const char* why;
};

const PageRow pageRows[] = {
    {5250.0f, 1, 6, "two messages in range: the later wins"},
    {16200.0f, 0, 5, "layer 0"},
    {16200.0f, 2, 9, "layer 2"},
    {16200.0f, 1, -1, "layer 1 hides the page"},
    {16399.0f, 2, 9, "199 px away"},
    {16400.0f, 0, 0, "200 px is out of range: unchanged"},
    {20000.0f, 1, 0, "between messages: unchanged"},
};

TEST(GrassStage, TutorialPagesFollowXAndLayer) {
    StageScene s(101);
    for (const PageRow& row : pageRows) {
        SCOPED_TRACE(row.why);
        s.scene().tutorialId = 0;
        place(*s.scene().getPlayer(), row.x, 0.0f, row.layer, true);
        // Messages run in list order and each may overwrite tutorialId, which is why the later of
        // two in range wins: at x 5250 page 6 remains.
        for (auto* message : StageScene::of<tesk::TutorialMessage>(s.scene().frameListeners())) {
            message->onFrame();
        }
        EXPECT_EQ(s.scene().tutorialId, row.page);
    }
}

TEST(GrassStage, TriggerStartsEventTwoOnTheGroundAndPushesBackWithoutThePartner) {
    StageScene s(101);
    tesk::GameScene& scene = s.scene();
    PlayerCharacter& heroine = *scene.getPlayer();
    auto* trigger = StageScene::of<tesk::EventObject>(scene.objects()).front();
    // Outside the range, strictly.
    for (float x : {24250.0f, 27000.0f}) {
        place(heroine, x, 0.0f, 1, true);
        trigger->step();
        EXPECT_TRUE(trigger->alive) << x;
    }
    // The partner down: pushed back every frame with page 11.
    scene.getPartner()->hp = 0;
    // The push goes against her facing: facing right gives -2, facing left gives 2. place clears
    // vx and tutorialId is reset on each turn, so both values checked come from this one step.
    for (bool facingLeft : {false, true}) {
        place(heroine, 25000.0f, 0.0f, 1, true);
        heroine.facingLeft = facingLeft;
        scene.tutorialId = -1;
        trigger->step();
        EXPECT_EQ(heroine.vx, facingLeft ? 2.0f : -2.0f);
        EXPECT_EQ(scene.tutorialId, tesk::EventObject::bothNeededPage);
        EXPECT_TRUE(trigger->alive);
    }
    // With the partner still down the trigger would keep pushing back, and neither the fall nor
    // the event below could be reached.
    scene.getPartner()->hp = 100;
    // In the air she falls first; the event waits for the landing.
    place(heroine, 25000.0f, 300.0f, 1, false);
    trigger->step();
    EXPECT_TRUE(inEventFall(heroine));
    EXPECT_TRUE(trigger->alive);
    EXPECT_EQ(eventPanels(s, 2), 0);
    place(heroine, 25000.0f, 0.0f, 1, true);
    // place has just set vx to 0, so a speed is given here to show that the trigger itself stops
    // her.
    heroine.vx = 3.0f;
    trigger->step();
    EXPECT_FALSE(trigger->alive);
    EXPECT_EQ(heroine.vx, 0.0f);
    EXPECT_EQ(eventPanels(s, 2), 1);
}

// Each row builds its own stage, since the countdown starts only once per construction. With flags
// 0b01 the crossing update leaves 59 and 59 more reach 0, so the boss comes with the 60th update.
// With 0b11, or on stage 102, the crossing update already ends at 0 and the loop below runs no
// turn.
TEST(WoodsStage, BossComesSixtyFramesAfterTheLineOrAtOnceOnceBeaten) {
    struct BossRow {
        int stageId;
        std::uint8_t flags;
        int framesAfterCrossing; // updates after the crossing one until the countdown is 0
    };
    for (const BossRow& row : {BossRow{1, 0b01, 59}, BossRow{1, 0b11, 0}, BossRow{102, 0, 0}}) {
        // Gives each row its own number in the trace: 11, 13 and 1020.
        SCOPED_TRACE(row.stageId * 10 + row.flags);
        StageScene s(row.stageId, row.flags);
        auto& woods = s.stageAs<tesk::WoodsStage>();
        PlayerCharacter& heroine = *s.scene().getPlayer();
        place(heroine, 29000.0f, 2000.0f, 3, true);
        s.stage().update();
        EXPECT_EQ(woods.bossCountdown, -1) << "29000 is not past the line";
        // Only x changes; she stays on layer 3 while the boss stands on layer 6, so the line is
        // tested by x alone.
        heroine.x = 29000.5f;
        s.stage().update();
        EXPECT_EQ(woods.bossCountdown, row.framesAfterCrossing) << "any layer counts";
        for (int i = 0; i < row.framesAfterCrossing; ++i) {
            s.stage().update();
        }
        EXPECT_EQ(woods.bossCountdown, 0);
        // The boss is looked for at the back because a new enemy joins the end of the list.
        const auto boss = vx::dynamicPointerCast<tesk::Alraune>(s.scene().enemies().back());
        ASSERT_NE(boss, nullptr) << "the boss joins the enemies";
        EXPECT_EQ(boss->x, 29800.0f);
        EXPECT_EQ(boss->layer, 6);
        EXPECT_EQ(s.scene().getPlayer()->getTarget(), s.scene().enemies().back());
        const std::size_t enemies = s.scene().enemies().size();
        // She goes back behind the line and crosses again. A restarted countdown would leave 0 or
        // add a second boss to the list.
        heroine.x = 28000.0f;
        s.stage().update();
        heroine.x = 30000.0f;
        s.stage().update();
        EXPECT_EQ(woods.bossCountdown, 0) << "once per construction";
        EXPECT_EQ(s.scene().enemies().size(), enemies);
    }
}

// For layers 2 to 8 the rows fit 10 - layer: 6 gives 4, 3 gives 7, 8 gives 2. Entry 8 is the upper
// limit, so layer 0 gives 8 rather than 10, and the rows outside the layers, -1 and 11, give 8 as
// well.
TEST(WoodsStage, LayerModelsNearerThanTwoLayersInFrontAreLeftOut) {
    struct ModelRow {
        int layer;
        int last; // entries 0 .. last drawn
    };
    for (const ModelRow& row : {ModelRow{6, 4}, ModelRow{2, 8}, ModelRow{0, 8}, ModelRow{8, 2},
                                ModelRow{3, 7}, ModelRow{11, 8}, ModelRow{-1, 8}}) {
        EXPECT_EQ(tesk::WoodsStage::lastDrawnModel(row.layer), row.last) << row.layer;
    }
}

} // namespace
