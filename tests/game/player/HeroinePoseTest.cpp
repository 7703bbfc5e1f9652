/*
 * Checks which pose number a heroine's state leads to and which animation strips that choice sends
 * back to their start. Each table row changes a neutral standing state, and choosePose is called
 * right after it with no scene step between, so physics and timers cannot alter the fields first.
 * The rewind test then looks at the strips themselves after one choice.
 */
#include "engine/game/AnimationImage.h"
#include "tests/game/player/HeroineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tesk::test {
namespace {

// A state set by hand on a heroine otherwise idle on the ground at full HP.
struct PoseRow {
    const char* state;
    std::function<void(PlayerCharacter&)> set;
    std::int32_t pose;
};

// Puts back the fields that the rows change, since the rows share one heroine and would otherwise
// see each other's leftovers. A row that sets a further field needs its reset here.
void neutral(PlayerCharacter& h) {
    h.floorNormalY = 1.0f;
    h.pushX = 0.0f;
    h.walkDirection = 0;
    h.comboTimer = -1;
    h.reactionType = 0;
    h.groundFrames = 0;
    h.downFrames = 0;
    h.stunFrames = 0;
    h.wallSlideFrames = 0;
    h.leftWallFriction = 0.0f;
    h.rightWallFriction = 0.0f;
    h.vy = 0.0f;
    h.hp = h.maxHp;
    h.exhausted = 0;
}

void air(PlayerCharacter& h, float vy) {
    // A floor normal of 0 means no floor under her; neutral() sets 1.
    h.floorNormalY = 0.0f;
    h.vy = vy;
}

void hurt(PlayerCharacter& h, std::uint8_t reaction) {
    h.comboTimer = 20;
    h.reactionType = reaction;
}

// In the plain jump rows a vy of 3.9 is still the top of the jump, 4.0 is rising and -4.0 is
// falling. Being hurt shifts rising, top and falling to poses 9, 10 and 11.
const PoseRow poseRows[] = {
    {"walking",
     [](PlayerCharacter& h) {
         h.pushX = 0.5f;
         h.walkDirection = 2;
     },
     3},
    {"pushed along without a walk direction", [](PlayerCharacter& h) { h.pushX = -0.5f; }, 2},
    {"lying while the combo runs",
     [](PlayerCharacter& h) {
         hurt(h, 2);
         h.downFrames = 10;
     },
     PlayerCharacter::lyingPose},
    {"launched and landed",
     [](PlayerCharacter& h) {
         hurt(h, 2);
         h.groundFrames = 3;
     },
     12},
    {"standing", [](PlayerCharacter&) {}, 0},
    {"standing at 30 % HP", [](PlayerCharacter& h) { h.hp = 300; }, 1},
    {"standing exhausted", [](PlayerCharacter& h) { h.exhausted = 100; }, 1},
    {"hurt on the ground", [](PlayerCharacter& h) { hurt(h, 1); }, 8},
    {"wall slide",
     [](PlayerCharacter& h) {
         air(h, -0.01f);
         h.wallSlideFrames = 3;
         h.rightWallFriction = 1.0f;
     },
     7},
    {"top of the jump", [](PlayerCharacter& h) { air(h, 3.9f); }, 5},
    {"rising", [](PlayerCharacter& h) { air(h, 4.0f); }, 4},
    {"falling", [](PlayerCharacter& h) { air(h, -4.0f); }, 6},
    {"hurt at the top",
     [](PlayerCharacter& h) {
         air(h, -3.0f);
         hurt(h, 1);
     },
     10},
    {"hurt rising",
     [](PlayerCharacter& h) {
         air(h, 6.0f);
         hurt(h, 1);
     },
     9},
    {"hurt falling",
     [](PlayerCharacter& h) {
         air(h, -6.0f);
         hurt(h, 1);
     },
     11},
    {"launched on the ground without a timer", [](PlayerCharacter& h) { hurt(h, 2); }, 10},
    {"stunned in the air",
     [](PlayerCharacter& h) {
         air(h, 0.0f);
         hurt(h, 1);
         h.stunFrames = 2;
     },
     PlayerCharacter::stunnedPose},
};

TEST_F(HeroineTest, PoseTableChoosesTheFirstMatchingRow) {
    for (const PoseRow& row : poseRows) {
        neutral(heroine());
        row.set(heroine());
        EXPECT_EQ(heroine().choosePose(), row.pose) << row.state;
    }
}

// A chosen strip keeps running; the strips its row leaves start over when next chosen.
TEST_F(HeroineTest, PoseRowsRewindTheStripsTheyLeave) {
    for (auto& strip : heroine().animations) {
        // Each strip is first moved off index 0, because one still at its start could not be told
        // from one that was rewound.
        while (strip->index() == 0) {
            strip->advance();
        }
    }
    neutral(heroine());
    air(heroine(), 5.0f); // rising: strips 2, 5, 6, 7, 9, 10, 11 rewound
    ASSERT_EQ(heroine().choosePose(), 4);
    for (std::size_t i = 0; i < heroine().animations.size(); ++i) {
        // Strip 4, the chosen one, has to keep its place, as do 0, 1, 3, 8 and those above 11.
        const bool rewound = i == 2 || (i >= 5 && i <= 7) || (i >= 9 && i <= 11);
        const bool atStart = heroine().animations[i]->index() == 0;
        EXPECT_EQ(atStart, rewound) << "strip " << i;
    }
}

} // namespace
} // namespace tesk::test
