// The scene stop of an art's hit: it comes through a listener a frame later, like every hit's.
#include "game/player/HitRecipe.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "tests/game/player/HeroineFixture.h"

#include <string>

namespace tesk::test {
namespace {

class HitRecipeStop : public HeroineTest {
protected:
    // Runs the recipe for a hit on a defence of this kind at the end of an update, then reports
    // which of the next updates ran ('r') or froze ('-').
    std::string afterHit(std::int32_t stopFrames, std::uint8_t kind, int updates) {
        HitRecipe recipe;
        recipe.stopFrames = stopFrames;
        recipe.offerTarget = false;
        const AttackRect attack(RectKind::player, {0, 0, 10, 10}, {}, scene());
        const DefenceRect struck(nullptr, kind, {0, 0, 10, 10}, 0);
        runHitRecipe(heroine(), recipe, attack, struck);
        std::string ran;
        for (int i = 0; i < updates; ++i) {
            const int before = scene().playFrames;
            harness.step();
            ran += scene().playFrames > before ? 'r' : '-';
        }
        return ran;
    }
};

TEST_F(HitRecipeStop, FreezesFromTheSecondUpdateAfterTheHitForStopFramesMinusOne) {
    // The next update runs and asks; requestStop(n) then freezes n - 1 updates.
    EXPECT_EQ(afterHit(4, RectKind::enemy, 6), "r---rr");
    EXPECT_EQ(afterHit(2, RectKind::enemy, 3), "r-r");
    EXPECT_EQ(afterHit(0, RectKind::enemy, 3), "rrr") << "no stop asked";
    EXPECT_EQ(afterHit(4, RectKind::neutral, 6), "rrrrrr") << "only enemy-side hits stop";
}

} // namespace
} // namespace tesk::test
