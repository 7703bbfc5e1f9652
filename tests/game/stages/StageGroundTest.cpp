// The sample data's stage files under the game's own collision: a heroine's box dropped at every
// start, item, tutorial page and trigger a stage places, and the enemy's box at every spawn point,
// lands on a floor of its layer inside the stage, not far below the point.
#include "game/scene/ItemObject.h"
#include "game/scene/TerrainBody.h"
#include "game/stages/EnemySpawner.h"
#include "game/stages/EventObject.h"
#include "game/stages/TutorialMessage.h"
#include "tests/game/stages/StageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tesk::test::StageScene;

struct Drop {
    std::string what;
    float x, y;
    int layer;
    float width = 64.0f;
    float height = 160.0f;
};

struct BoxRow {
    tesk::StageEnemy kind;
    float width, height;
};

const BoxRow boxRows[] = {
    {tesk::StageEnemy::GreenSlime, 105, 105}, {tesk::StageEnemy::RedSlime, 105, 105},
    {tesk::StageEnemy::Bat, 96, 96},          {tesk::StageEnemy::Bird, 96, 96},
    {tesk::StageEnemy::Slug, 180, 130},       {tesk::StageEnemy::Worm, 75, 60},
};

const BoxRow& boxOf(tesk::StageEnemy kind) {
    for (const BoxRow& row : boxRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    return boxRows[0];
}

// Falls under gravity until it stands on the ground; false when it never does within 20 s.
bool landsOnGround(const tesk::Stage& stage, const Drop& drop, float& landedY) {
    tesk::TerrainBody body;
    body.width = drop.width;
    body.height = drop.height;
    body.x = drop.x;
    body.y = drop.y;
    const auto& lines = stage.getTerrainLines(drop.layer);
    for (int frame = 0; frame < 1200; ++frame) {
        body.vy = std::max(body.vy - 0.75f, -30.0f);
        body.moveAndCollide(lines.data(), static_cast<std::int32_t>(lines.size()));
        if (body.floorNormalY > 0.88f) {
            landedY = body.y;
            return true;
        }
        if (body.y < stage.yMin - 1000.0f) {
            return false;
        }
    }
    return false;
}

std::vector<Drop> dropsOf(StageScene& s, int stageId) {
    std::vector<Drop> drops;
    const tesk::StagePosition start = tesk::Stage::getStartPosition(stageId);
    drops.push_back({"start", start.x, start.y, tesk::GameScene::startLayer(stageId)});
    for (const auto* spawner : StageScene::of<tesk::EnemySpawner>(s.scene().objects())) {
        const BoxRow& box = boxOf(spawner->kind);
        drops.push_back({"spawner", spawner->x, spawner->y, spawner->layer, box.width, box.height});
    }
    for (const auto* item : StageScene::of<tesk::ItemObject>(s.scene().objects())) {
        drops.push_back({"item " + std::to_string(item->itemId), item->x, item->y, item->layer});
    }
    // The triggers test no layer: she reaches them on the start layer, or the woods' arena layer.
    const int arrival = stageId == 101 ? 1 : 6;
    for (const auto* trigger : StageScene::of<tesk::EventObject>(s.scene().objects())) {
        for (float x : {trigger->xMin + 10.0f, (trigger->xMin + trigger->xMax) / 2, trigger->xMax - 10.0f}) {
            drops.push_back({"trigger " + std::to_string(trigger->eventId), x, s.stage().yMax, arrival});
        }
    }
    for (const auto* message : StageScene::of<tesk::TutorialMessage>(s.scene().frameListeners())) {
        drops.push_back(
            {"page " + std::to_string(message->messageId), message->x, s.stage().yMax, message->layer});
    }
    return drops;
}

TEST(StageGround, EveryPointAStagePlacesHoldsAHeroineOnAFloor) {
    for (int stageId : {0, 100, 101, 2, 1, 102}) {
        StageScene s(stageId, stageId == 1 ? 0b01 : 0);
        for (const Drop& drop : dropsOf(s, stageId)) {
            const std::string where = std::to_string(stageId) + " " + drop.what + " at " +
                                      std::to_string(drop.x) + "," + std::to_string(drop.y) + " layer " +
                                      std::to_string(drop.layer);
            float landedY = 0.0f;
            ASSERT_TRUE(landsOnGround(s.stage(), drop, landedY)) << where;
            EXPECT_GE(landedY, s.stage().yMin) << where;
            EXPECT_GE(drop.x, s.stage().xMin) << where;
            EXPECT_LE(drop.x, s.stage().xMax) << where;
            if (drop.what.starts_with("item") || drop.what == "start") {
                // Within reach: an item is picked up within 80 px of her centre.
                EXPECT_LT(drop.y - landedY, 80.0f + 70.0f) << where;
            }
        }
    }
}

} // namespace
