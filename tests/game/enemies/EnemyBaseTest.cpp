/*
 * Checks what enemies share: weighted choice, mana and item drops, gauge gain, tint, layer
 * counters, activation, and the life of skills and spells. A test places a StandingEnemy in the
 * harness scene, writes its fields directly, then calls one method or steps the harness and
 * compares the outcome with fixed figures. Random outcomes become predictable by seeding, reading
 * a draw and seeding again, so the call under test must be the next to use the generator.
 */
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/EnemySpell.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/ManaObject.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/support/HeapCount.h"
#include "tests/support/game/EnemyDummies.h"

#include <array>
#include <cmath>
#include <map>

namespace tesk::test {
namespace {

class EnemyBaseTest : public EnemyTest {
protected:
    vx::SharedPtr<StandingEnemy> pinned(float x = 200.0f, float y = 50.5f, std::int32_t hp = 300) {
        auto enemy = vx::makeShared<StandingEnemy>(scene(), x, y, scene().activeLayer, hp);
        scene().addEnemy(enemy);
        return enemy;
    }

    // The orbs in the scene by value.
    std::map<int, int> orbs() {
        // Only values present get a key, so comparing whole maps also catches an orb of an
        // unexpected size.
        std::map<int, int> counts;
        for (const auto& object : scene().objects()) {
            if (const auto* orb = dynamic_cast<const ManaObject*>(object.get())) {
                ++counts[orb->value];
            }
        }
        return counts;
    }

    // The draw randomInt(a, b) will make next under seed s.
    int nextDraw(std::uint32_t s, int a, int b) {
        // Reading the draw advances the generator, hence the second seeding. The code under test
        // must ask for the same range first, or r says nothing about it.
        scene().seed(s);
        const int r = scene().randomInt(a, b);
        scene().seed(s);
        return r;
    }
};

// Weights 0, 3 and 2 give running sums 0, 3 and 5 against draws of 0 to 4. Draw 2 is first
// exceeded by 3 and picks entry 1; draw 3 is not, and goes on to entry 2. The entry of weight 0
// can't be picked.
TEST_F(EnemyBaseTest, RandomChoiceRunsTheFirstEntryWhoseRunningSumExceedsTheDraw) {
    for (std::uint32_t s = 1; s <= 40; ++s) {
        const int r = nextDraw(s, 0, 4);
        int chosen = -1;
        randomChoice(scene(), {{0, [&] { chosen = 0; }}, {3, [&] { chosen = 1; }}, {2, [&] { chosen = 2; }}});
        EXPECT_EQ(chosen, r < 3 ? 1 : 2) << "draw " << r;
    }
    // With a total weight of 0 no entry runs at all.
    int runs = 0;
    randomChoice(scene(), {{0, [&] { ++runs; }}});
    EXPECT_EQ(runs, 0);
}

// 1234 breaks into 2 x 500, 4 x 50 and 34 x 1. On an enemy made with 300 hp, ending at -150 adds
// half the amount (30 becomes 45), -300 doubles it, and -900 still only doubles it.
TEST_F(EnemyBaseTest, DropManaSplitsAmountAndOverkillBonusIntoOrbs) {
    struct Case {
        int amount;
        int hp;
        std::map<int, int> expected;
    };
    const Case cases[] = {
        {1234, 0, {{500, 2}, {50, 4}, {1, 34}}},
        {30, 0, {{1, 30}}},
        {30, -150, {{1, 45}}},
        {30, -300, {{1, 60}}},
        {30, -900, {{1, 60}}},
        {30, 50, {{1, 30}}}, // a living enemy gives no bonus
    };
    for (const Case& c : cases) {
        auto enemy = pinned();
        enemy->hp = c.hp;
        enemy->dropMana(c.amount);
        EXPECT_EQ(orbs(), c.expected) << c.amount << " at hp " << c.hp;
        // Orbs left over would be counted in the next case, so the scene has to be empty of them
        // before going on.
        harness.step(200); // the orbs fly home
        ASSERT_TRUE(orbs().empty());
    }
}

// The factor k is 200 for a living enemy, 20 for one already at 0 hp and 2 when the last slot is
// the ex arts one: 30 x 0.1 x 200 = 600, then 60, then 6.
TEST_F(EnemyBaseTest, ExGaugeGainFollowsComboShareAndHeroineState) {
    struct Case {
        int hpBefore;
        int lastSlot;
        int gain;
    };
    // 30 damage on 300 hp: 30 x 0.1 x k.
    for (const Case& c : {Case{300, -1, 600}, Case{0, -1, 60}, Case{300, PlayerCharacter::exArtsSlot, 6}}) {
        auto enemy = pinned();
        enemy->hp = c.hpBefore;
        heroine().lastSlot = c.lastSlot;
        scene().exGauge = 0;
        const AttackRect blow(RectKind::player, WorldRect{}, testBlow(30), scene());
        enemy->onAttacked(blow);
        // Hit points are not held at zero: a blow of 30 on 0 hp leaves -30, the overkill that
        // dropMana pays for.
        EXPECT_EQ(enemy->hp, c.hpBefore - 30);
        EXPECT_EQ(scene().exGauge, c.gain) << "hp " << c.hpBefore << " slot " << c.lastSlot;
    }
    // lastSlot is still exArtsSlot from the last case, so this blow is worth 6. With one point of
    // room the gauge must stop at its maximum.
    scene().exGauge = scene().exGaugeMax - 1;
    auto enemy = pinned();
    enemy->onAttacked(AttackRect(RectKind::player, WorldRect{}, testBlow(30), scene()));
    EXPECT_EQ(scene().exGauge, scene().exGaugeMax);
}

// An item drops when the draw is at most the percentage, and the charm adds one point. For a draw
// of 40, 40 percent drops and 39 doesn't; with the charm 39 drops and 38 doesn't.
TEST_F(EnemyBaseTest, DropItemRollsAgainstPercentPlusLuckyCharm) {
    constexpr int item = 12;
    struct Case {
        int percentBelowDraw; // percent = draw - this
        bool charm;
        bool drops;
    };
    for (const Case& c :
         {Case{0, false, true}, Case{1, false, false}, Case{1, true, true}, Case{2, true, false}}) {
        auto enemy = pinned();
        heroine().equipment.fill(0);
        // Item 16 in slot 3 is the charm; the fill above takes off what the previous case wore.
        if (c.charm) {
            heroine().equipment[3] = 16;
        }
        scene().inventory = Inventory{};
        const int r = nextDraw(7, 1, 100);
        enemy->dropItem(item, r - c.percentBelowDraw);
        EXPECT_EQ(scene().inventory.count(item) > 0, c.drops)
            << "draw " << r << " below " << c.percentBelowDraw;
    }
}

// Each frame of dim takes 8 off every colour channel: 255 - 20 x 8 = 95, or 5F. Fade lowers alpha
// in twentieths, so 10 gives 7F, but only on a dimmed enemy: fade 20 with dim 0 stays opaque
// white.
TEST_F(EnemyBaseTest, TintDimsFadesAndBlinks) {
    struct Case {
        int dim;
        int fade;
        int invulnerable;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0, 0, 0, 0xFFFFFFFF},   {0, 0, 5, 0xFFFFFFFF},  {0, 0, 6, 0xFF606060},  {0, 0, 9, 0xFF606060},
        {0, 0, 10, 0xFFFFFFFF},  {1, 0, 0, 0xFFF7F7F7},  {20, 0, 0, 0xFF5F5F5F}, {20, 10, 0, 0x7F5F5F5F},
        {20, 20, 0, 0x005F5F5F}, {0, 20, 0, 0xFFFFFFFF},
    };
    auto enemy = pinned();
    for (const Case& c : cases) {
        // One enemy serves all cases, so each writes all three counters.
        enemy->offLayerDim = c.dim;
        enemy->offLayerFade = c.fade;
        enemy->invulnerableFrames = c.invulnerable;
        EXPECT_EQ(enemy->getTintColour(), c.argb) << c.dim << " " << c.fade << " " << c.invulnerable;
    }
}

TEST_F(EnemyBaseTest, LayerCountersFollowTheHeroinesLayer) {
    auto enemy = pinned();
    enemy->layer = heroine().layer + 3; // another layer, far enough to fade
    // 25 steps are more than the 20 at which both counters stop.
    harness.step(25);
    EXPECT_EQ(enemy->offLayerDim, 20);
    EXPECT_EQ(enemy->offLayerFade, 20);
    // Away from her layer the enemy offers no rectangle that could be hit.
    EXPECT_TRUE(scene().hitManager().defences(HitManager::Defences::enemy).empty());
    // One layer away still dims but no longer fades, so only the fade counts back: 20 - 5 = 15.
    enemy->layer = heroine().layer + 1;
    harness.step(5);
    EXPECT_EQ(enemy->offLayerDim, 20);
    EXPECT_EQ(enemy->offLayerFade, 15);
}

TEST_F(EnemyBaseTest, ActivationNeedsAnAwakeLayerAndAStrictRadius) {
    auto enemy = pinned(300.0f, heroine().y);
    // With y and depth equal to hers, only the gap along x is measured. It is exactly 300, so a
    // radius of 300 fails and 300.01 passes; likewise 60 layer frames are too few and 61 are
    // enough.
    enemy->depth = heroine().depth;
    struct Case {
        int layerFrames;
        float radius;
        bool active;
    };
    for (const Case& c : {Case{60, 1000.0f, false}, Case{61, 1000.0f, true}, Case{61, 300.0f, false},
                          Case{61, 300.01f, true}}) {
        enemy->active = false;
        enemy->activations = 0;
        enemy->radius = c.radius;
        scene().layerFrames = c.layerFrames;
        enemy->updateActivation();
        EXPECT_EQ(enemy->active, c.active) << c.layerFrames << " " << c.radius;
        EXPECT_EQ(enemy->activations, c.active ? 1 : 0);
    }
    // The last case left the enemy active, which the check on leaving the radius relies on.
    enemy->setSkill(vx::makeShared<Wait>(*enemy, 100));
    enemy->radius = 10.0f;
    enemy->updateActivation();
    EXPECT_FALSE(enemy->active);
    EXPECT_EQ(enemy->skill, nullptr); // leaving the radius ends the skill
}

TEST_F(EnemyBaseTest, BeatenEnemyIsDefeatedOnlyOnceItsComboEnds) {
    auto enemy = pinned(200.0f, 50.5f, 25);
    harness.step(2);
    // The interval of 1000 keeps a second blow from landing within the 151 steps and prolonging
    // the combo.
    auto attacker = vx::makeShared<TestAttacker>(scene(), *enemy, testBlow(30), 1000);
    scene().addShot(attacker);
    harness.step(1);
    EXPECT_EQ(enemy->hp, -5);
    EXPECT_TRUE(enemy->alive);
    EXPECT_EQ(enemy->defeats, 0);
    harness.step(150);
    EXPECT_FALSE(enemy->alive);
    EXPECT_EQ(enemy->defeats, 1);
    EXPECT_EQ(plays("crash17"), 1);
}

TEST_F(EnemyBaseTest, ComboDropsTheSkillAndReplacedSkillsLiveUntilTheNextStep) {
    auto enemy = pinned();
    // A weak pointer watches the skill without keeping it alive. The block below ends the test's
    // own reference, so afterwards only the enemy can be holding it.
    vx::WeakPtr<EnemySkill> replaced;
    {
        auto wait = vx::makeShared<Wait>(*enemy, 1);
        replaced = wait;
        enemy->setSkill(wait);
    }
    enemy->skill->update(); // a wait of 1 ends in its first frame
    EXPECT_EQ(enemy->skill, nullptr);
    // The skill ended itself inside its own update, so the enemy must keep it until that call has
    // returned; the next step lets it go.
    EXPECT_TRUE(replaced.lock());
    harness.step(1);
    EXPECT_FALSE(replaced.lock());

    // The long wait makes sure there is a skill for the blow to take away.
    enemy->onDecide = [](StandingEnemy& e) { e.setSkill(vx::makeShared<Wait>(e, 500)); };
    harness.step(1);
    ASSERT_NE(enemy->skill, nullptr);
    scene().addShot(vx::makeShared<TestAttacker>(scene(), *enemy, testBlow(1), 1000));
    harness.step(1);
    EXPECT_EQ(enemy->skill, nullptr);
}

// A steady frame allocates nothing: retiring a skill, even a new enemy's first, finds room made.
TEST_F(EnemyBaseTest, RetiringASkillAllocatesNothing) {
    auto enemy = pinned();
    // Created before counting starts, so that its own allocation is not charged to the retirement.
    enemy->setSkill(vx::makeShared<Wait>(*enemy, 1));
    const vx::test::ThreadAllocations allocations;
    if (!allocations.made()) {
        GTEST_SKIP() << "allocations are counted only under the address sanitizer";
    }
    enemy->skill->update();
    EXPECT_EQ(enemy->skill, nullptr);
    EXPECT_EQ(allocations.made(), 0u);
}

TEST_F(EnemyBaseTest, WalksSetFacingAndVelocity) {
    auto enemy = pinned();
    // A speed of 0 counts as leftward. Since -0.0 equals 0.0 in a comparison, only signbit can see
    // the sign that vx carries.
    Walk(*enemy, 0.0f, 10).update();
    EXPECT_TRUE(enemy->facingLeft);
    EXPECT_TRUE(std::signbit(enemy->vx));
    Walk(*enemy, 2.5f, 10).update();
    EXPECT_FALSE(enemy->facingLeft);
    EXPECT_FLOAT_EQ(enemy->vx, 2.5f);
    MoveStraight(*enemy, -3.0f, 1.5f, 10).update();
    EXPECT_TRUE(enemy->facingLeft);
    EXPECT_FLOAT_EQ(enemy->vx, -3.0f);
    EXPECT_FLOAT_EQ(enemy->vy, 1.5f);
}

// A spell with a chant length of 60 that passes its follow-up on to EnemySpell unchanged.
class TestSpell final : public EnemySpell {
public:
    TestSpell(Enemy& owner, GameScene& scene, vx::SharedPtr<EnemySkill> followUp)
        : EnemySpell(owner, 60, scene.createEffect(CommonEffect::chargeNormal, 0, 0, 0),
                     scene.createEffect(CommonEffect::spellFire, 0, 0, 0), std::move(followUp)) {}
};

TEST_F(EnemyBaseTest, ChantShowsSecondEffectAtFrame48AndCastsAt68) {
    auto enemy = pinned();
    auto followUp = vx::makeShared<Wait>(*enemy, 1000);
    auto spell = vx::makeShared<TestSpell>(*enemy, scene(), followUp);
    enemy->setSkill(spell);
    std::vector<int> shownAt;
    int castAt = 0;
    for (int frame = 1; frame <= 70 && castAt == 0; ++frame) {
        // The spell is updated directly and the scene is not stepped, so a growing object count
        // can only come from the spell showing an effect.
        const std::size_t before = scene().objects().size();
        spell->update();
        if (scene().objects().size() > before) {
            shownAt.push_back(frame);
        }
        // The cast is recognised by the follow-up becoming the enemy's skill; if it never does,
        // castAt stays 0.
        if (enemy->skill == followUp) {
            castAt = frame;
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{1, 48}));
    EXPECT_EQ(castAt, 68);
}

TEST_F(EnemyBaseTest, ChantCutShortStopsBothEffectsAndNeverCasts) {
    auto enemy = pinned();
    auto followUp = vx::makeShared<Wait>(*enemy, 1000);
    vx::SharedPtr<vx::game::EffectPlayback> charge;
    vx::SharedPtr<vx::game::EffectPlayback> second;
    {
        auto spell = vx::makeShared<TestSpell>(*enemy, scene(), followUp);
        charge = spell->chargeEffect;
        second = spell->secondEffect;
        enemy->setSkill(spell);
        // 50 frames lie after the second effect at 48 and before the cast at 68, so both effects
        // are running when the skill is cut short.
        for (int frame = 1; frame <= 50; ++frame) {
            spell->update();
        }
        enemy->endSkill();
    }
    // The test's own reference to the spell is gone, and this step lets the enemy release it too.
    // The two playback pointers outlive it so that they can still be asked.
    harness.step(1);
    EXPECT_NE(enemy->skill, followUp);
    EXPECT_FALSE(charge->exists());
    EXPECT_FALSE(second->exists());
}

} // namespace
} // namespace tesk::test
