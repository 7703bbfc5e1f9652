// World items in a running scene: picked up by the current heroine on their layer only, with the
// pickup's effect object and sound, owned equipment giving a coin.
#include "game/scene/ItemObject.h"
#include "game/player/PlayerCharacter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tesk::test::GameWorld;
using tesk::test::SceneHarness;

struct Placed {
    vx::SharedPtr<tesk::ItemObject> item;
    std::vector<std::string> sounds;
};

// One update with an item placed at an offset from the heroine on a layer.
Placed stepWithItem(SceneHarness& harness, int itemId, float dx, int layerOffset) {
    tesk::GameScene& scene = harness.scene();
    const auto heroine = scene.getPlayer();
    auto item = vx::makeShared<tesk::ItemObject>(scene, heroine->x + dx, heroine->y,
                                                 heroine->layer + layerOffset, itemId);
    scene.addObject(item);
    GameWorld::instance().sound.takeFiles();
    harness.step();
    return {item, GameWorld::instance().sound.takeFiles()};
}

bool played(const std::vector<std::string>& sounds, const std::string& file) {
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

TEST(ItemObject, PickedUpOnTheHeroinesLayerOnly) {
    SceneHarness harness;
    tesk::GameScene& scene = harness.scene();

    const Placed elsewhere = stepWithItem(harness, 21, 0.0f, 1);
    EXPECT_TRUE(elsewhere.item->alive);
    EXPECT_EQ(scene.inventory.count(21), 0);
    EXPECT_TRUE(elsewhere.item->playback);
    EXPECT_EQ(elsewhere.item->depth, scene.getStage()->getLayerDepth(elsewhere.item->layer));

    const Placed far = stepWithItem(harness, 21, 500.0f, 0);
    EXPECT_TRUE(far.item->alive);

    const std::size_t objectsBefore = scene.objects().size();
    const Placed near = stepWithItem(harness, 21, 0.0f, 0);
    EXPECT_FALSE(near.item->alive);
    EXPECT_EQ(scene.inventory.count(21), 1);
    EXPECT_TRUE(played(near.sounds, "data/se/match/power22.wav"));
    // The pickup burst joined the general objects; the picked item goes at the end of the update.
    EXPECT_EQ(scene.objects().size(), objectsBefore + 1);
    EXPECT_TRUE(std::none_of(scene.objects().begin(), scene.objects().end(),
                             [&](const auto& object) { return object.get() == near.item.get(); }));
}

TEST(ItemObject, OwnedEquipmentGivesACoin) {
    SceneHarness harness;
    tesk::GameScene& scene = harness.scene();
    ASSERT_EQ(scene.inventory.count(2), 1); // a new game owns items 2 and 3
    stepWithItem(harness, 2, 0.0f, 0);
    EXPECT_EQ(scene.inventory.count(2), 1);
    EXPECT_EQ(scene.inventory.count(20), 1);
    stepWithItem(harness, 4, 0.0f, 0);
    EXPECT_EQ(scene.inventory.count(4), 1);
    EXPECT_EQ(scene.inventory.count(20), 1);
}

} // namespace
