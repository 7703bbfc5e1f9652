/*
 * Puts a Mill boss into a scene with the heroine and checks what it decides, in which frames its
 * attacks can hit, what its spells throw and how its defeat plays out. Decision tests reset the
 * boss, seed the scene's generator, predict the draws and then call decide(). Skill tests install
 * a skill with setSkill() and call its update() by hand, so one call counts as one frame and the
 * rest of the scene stands still. Where shots, collisions or listeners matter, harness.step() runs
 * the whole scene instead. The hit manager is shared, so checks that need it empty clear it before
 * registering rectangles.
 */
#include "game/enemies/Mill.h"
#include "game/enemies/MillSkills.h"
#include "game/enemies/MillSpells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/ManaObject.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/support/game/EnemyDummies.h"

#include <cmath>
#include <string>
#include <vector>

namespace tesk::test {
namespace {

using namespace mill_skill;

class MillTest : public EnemyTest {
protected:
    // The heroine stands at x 0, so x is also the distance that picks the decision band. Starting
    // at the first decision frame and awake lets decide() act at once.
    vx::SharedPtr<Mill> mill(float x) {
        auto boss = spawn<Mill>(x, 53.0f);
        boss->frame = Mill::firstDecisionFrame;
        boss->active = true;
        return boss;
    }
    // The skill chosen and the facing it left.
    std::string chosen(const Mill& boss) {
        // A null skill fails each cast and ends as "none". The facing is added only for the rush
        // and the fire spell, the two whose direction the decision tests compare.
        const EnemySkill* s = boss.skill.get();
        const std::string side = boss.facingLeft ? " left" : " right";
        if (dynamic_cast<const SuccessiveAttack*>(s))
            return "combo";
        if (dynamic_cast<const SmashAttack*>(s))
            return "smash";
        if (dynamic_cast<const BackStep*>(s))
            return "back step";
        if (dynamic_cast<const SpecialAttack*>(s))
            return "special";
        if (dynamic_cast<const RushAttack*>(s))
            return "rush" + side;
        if (dynamic_cast<const SpellFire*>(s))
            return "fire" + side;
        if (dynamic_cast<const SpellThunder*>(s))
            return "thunder";
        return s ? "other" : "none";
    }
    // The pointers do not own the shots: they stay valid only while the scene or a caller holds
    // them, so take a new list after stepping.
    std::vector<ActFireShot*> fireballs() {
        std::vector<ActFireShot*> found;
        for (const auto& shot : scene().enemyShots()) {
            if (auto* ball = dynamic_cast<ActFireShot*>(shot.get())) {
                found.push_back(ball);
            }
        }
        return found;
    }
};

TEST_F(MillTest, DecisionsByBandCountdownAndHealth) {
    auto boss = mill(150.0f);
    // Close: weight 1 the back step, 132 the melee choice after its countdown.
    for (std::uint32_t s = 1; s <= 40; ++s) {
        // State left by the previous seed would change the outcome, so the skill, countdown and
        // last action are set again. A countdown of 1 reaches 0 in this very call, which is what
        // lets a melee skill start.
        boss->endSkill();
        boss->countdown = 1;
        boss->lastAction = Mill::none;
        // The ranges must be listed in the order decide() draws them. Draws 0, 1 give the back
        // step, where the second number is not used; 57, 0 give the combo and 57, 1 the smash.
        const auto r = nextInts(s, {{0, 132}, {0, 1}});
        boss->decide();
        const std::string expected = r[0] == 0 ? "back step" : r[1] == 0 ? "combo" : "smash";
        EXPECT_EQ(chosen(*boss), expected) << "draws " << r[0] << ", " << r[1];
        EXPECT_EQ(boss->countdown, 0);
    }
    // After a rush below half health: the special unless the same frame starts a melee skill.
    for (std::uint32_t s = 1; s <= 40; ++s) {
        // The two values lie on either side of the limit: 500 does not yet count as low, 499 does.
        for (int hp : {500, 499}) {
            boss->endSkill();
            boss->hp = hp;
            // Five cannot run out in one call, so a band draw other than 0 starts no melee skill
            // and leaves the special, or nothing, to be seen.
            boss->countdown = 5;
            boss->lastAction = Mill::rush;
            const bool low = hp < 500;
            // Below the limit the special's draw comes before the band's. At 500 only the band
            // draw is made, and the leading 1 is a filler that keeps it at r[1].
            const auto r = low ? nextInts(s, {{0, 1}, {0, 132}}) : std::vector<int>{1, nextInt(s, 0, 132)};
            boss->decide();
            // The back step wins over a special chosen in the same call: at 499, draws 0, 0 give
            // the back step, 0, 7 the special and 1, 7 nothing.
            const std::string expected = r[1] == 0 ? "back step" : low && r[0] == 0 ? "special" : "none";
            EXPECT_EQ(chosen(*boss), expected) << hp << " draws " << r[0] << ", " << r[1];
        }
    }
    // Full health keeps the special's extra draw out, so the single draw predicted in the loops
    // below is the first one made.
    boss->hp = boss->maxHp;
    // Middle: the heroine to the left; 1 rush away, 3 rushes and 4 fire spells toward her.
    boss->x = 300.0f;
    // Indexed by the draw of 0 to 7. The boss is at 300 and the heroine at 0, so right is away
    // from her.
    const char* middle[] = {"rush right", "rush left", "rush left", "rush left",
                            "fire left",  "fire left", "fire left", "fire left"};
    for (std::uint32_t s = 1; s <= 30; ++s) {
        boss->endSkill();
        const int r = nextInt(s, 0, 7);
        boss->decide();
        EXPECT_EQ(chosen(*boss), middle[r]) << "draw " << r;
    }
    // Far: fire in 10 of 12, never thunder.
    boss->x = 600.0f;
    for (std::uint32_t s = 1; s <= 30; ++s) {
        boss->endSkill();
        boss->countdown = 1;
        const int r = nextInt(s, 0, 11);
        boss->decide();
        EXPECT_EQ(chosen(*boss), r < 10 ? "fire left" : "rush left") << "draw " << r;
    }
    // Asleep: a rush to a random side after the countdown.
    boss->active = false;
    // Here the draw picks the side, not the skill, and the rush must also be recorded as the last
    // action.
    for (std::uint32_t s = 1; s <= 12; ++s) {
        boss->endSkill();
        boss->countdown = 1;
        const int r = nextInt(s, 0, 1);
        boss->decide();
        EXPECT_EQ(chosen(*boss), r == 0 ? "rush right" : "rush left") << "draw " << r;
        EXPECT_EQ(boss->lastAction, Mill::rush);
    }
    // A spent countdown restarts without a decision; nothing before frame 81.
    boss->endSkill();
    // Starting from 0 the call only sets a new countdown of at least 1, so a later call can reach
    // a decision again.
    boss->countdown = 0;
    boss->decide();
    EXPECT_EQ(boss->skill, nullptr);
    EXPECT_GE(boss->countdown, 1);
    // The countdown staying at 1 shows that an early call returns before counting down, not merely
    // that it chooses nothing.
    boss->frame = Mill::firstDecisionFrame - 1;
    boss->countdown = 1;
    boss->decide();
    EXPECT_EQ(boss->countdown, 1);
}

TEST_F(MillTest, MeleeRectanglesOnlyInTheirFrames) {
    auto boss = mill(300.0f);
    // The helper keeps the boss on the ground and lists the frames in which the smash leaves an
    // attack rectangle: six of them, 16 to 21.
    EXPECT_EQ(attackFrameList(
                  scene(), *boss, [](Enemy& e) { return vx::makeShared<SmashAttack>(static_cast<Mill&>(e)); },
                  false, 40),
              (std::vector<int>{16, 17, 18, 19, 20, 21}));
    // Four blows of six frames each. The helper holds its own pointer to the combo and goes on
    // updating it to frame 90, so the list also shows that nothing is registered after 77.
    std::vector<int> blows;
    for (int f = 12; f <= 17; ++f)
        blows.push_back(f);
    for (int f = 30; f <= 35; ++f)
        blows.push_back(f);
    for (int f = 42; f <= 47; ++f)
        blows.push_back(f);
    for (int f = 72; f <= 77; ++f)
        blows.push_back(f);
    EXPECT_EQ(attackFrameList(
                  scene(), *boss,
                  [](Enemy& e) { return vx::makeShared<SuccessiveAttack>(static_cast<Mill&>(e)); }, false,
                  90),
              blows);
    EXPECT_EQ(boss->skill, nullptr); // the combo ended itself at 84
    // The rush draws its length from the scene's generator. nextInt() leaves the seed at 3, so the
    // rush made next gets the same draw. The length is 60 to 80, which puts the last hitting frame
    // between 49 and 69.
    scene().seed(3);
    const int duration = 60 + nextInt(3, 0, 20);
    EXPECT_EQ(attackFrames(
                  scene(), *boss, [](Enemy& e) { return vx::makeShared<RushAttack>(static_cast<Mill&>(e)); },
                  false, 100),
              (std::vector<int>{20, duration - 11}));
    // The last blow of the combo, and the smash facing left.
    boss->facingLeft = true;
    // The facing has to be set before the skill is made: the leftward knock is already there
    // before the first update.
    auto smash = vx::makeShared<SmashAttack>(*boss);
    EXPECT_FLOAT_EQ(smash->attackRect->knockX, -16.0f);
    boss->setSkill(smash);
    // Sixteen updates reach the first frame in which the smash registers its rectangle.
    for (int f = 0; f < 16; ++f) {
        smash->update();
    }
    scene().hitManager().clear();
    smash->registerRects();
    EXPECT_EQ(smash->attackRect->rect(), (WorldRect{boss->x - 190.0f, boss->y - 30.0f, 150.0f, 100.0f}));
    EXPECT_EQ(smash->attackRect->reactionType, 3);
    auto combo = vx::makeShared<SuccessiveAttack>(*boss);
    boss->setSkill(combo);
    // Update 72 is the first frame of the fourth blow, so the values read below are those of that
    // blow.
    for (int f = 0; f < 72; ++f) {
        combo->update();
    }
    combo->registerRects();
    EXPECT_EQ(combo->attackRect->reactionType, 3);
    EXPECT_FLOAT_EQ(combo->attackRect->knockX, -16.0f);
    EXPECT_FLOAT_EQ(combo->attackRect->knockY, 12.0f);
}

TEST_F(MillTest, BackStepAndSpecialLeaveNoHurtBox) {
    auto boss = mill(300.0f);
    // Both skills are converted to one pointer type, which the braced list needs. The boss
    // registers here, not the skill, because the hurt box belongs to the boss.
    for (vx::SharedPtr<EnemySkill> skill :
         {vx::SharedPtr<EnemySkill>(vx::makeShared<BackStep>(*boss)),
          vx::SharedPtr<EnemySkill>(vx::makeShared<SpecialAttack>(*boss))}) {
        boss->setSkill(skill);
        skill->update();
        scene().hitManager().clear();
        boss->registerRects();
        EXPECT_TRUE(scene().hitManager().defences(HitManager::Defences::enemy).empty());
    }
    // A new back step, so that the speeds are those of its first update: backwards to the left and
    // up.
    auto step = vx::makeShared<BackStep>(*boss);
    boss->setSkill(step);
    step->update();
    EXPECT_FLOAT_EQ(boss->vx, -5.0f);
    EXPECT_FLOAT_EQ(boss->vy, 9.0f);
}

TEST_F(MillTest, ARushThatStrikesEndsFortySixFramesLater) {
    auto boss = mill(300.0f);
    struct Case {
        int duration;
        int hitFrame; // 0: never
        int endFrame;
    };
    // A hit sets the end to the hit frame plus 46, whatever the length: 30 + 46 = 76 and 66 + 46 =
    // 112. Without a hit the rush ends 8 frames after its length: 60 + 8 = 68.
    for (const Case& c : {Case{60, 30, 76}, Case{80, 66, 112}, Case{60, 0, 68}}) {
        auto rush = vx::makeShared<RushAttack>(*boss);
        // Replaces the random length, so that the end frames are fixed.
        rush->duration = c.duration;
        boss->setSkill(rush);
        int ended = 0;
        for (int f = 1; f <= 120 && ended == 0; ++f) {
            if (f == c.hitFrame) {
                // No real collision takes place. Entering the heroine in the rectangle's history
                // before the update is what the rush sees as a strike.
                rush->attackRect->getCollisionHistory()->add(scene().getPlayer());
            }
            rush->update();
            if (!boss->skill) {
                ended = f;
                if (c.hitFrame == 0) {
                    EXPECT_FLOAT_EQ(boss->vx, -1.0f); // its last frame drifts back (facing right)
                }
            }
        }
        EXPECT_EQ(ended, c.endFrame) << c.duration << " " << c.hitFrame;
    }
}

TEST_F(MillTest, MeleeHitsActOnlyOnAHeroinesBody) {
    auto boss = mill(120.0f);
    boss->facingLeft = true;
    auto smash = vx::makeShared<SmashAttack>(*boss);
    // A rectangle of the enemy kind, owned by the boss itself: it must cause neither the sound nor
    // the recoil.
    const DefenceRect other(boss.get(), RectKind::enemy, WorldRect{}, 0);
    smash->attackRect->onHit(other);
    EXPECT_EQ(plays("hit_p04"), 0);
    EXPECT_EQ(boss->physicsOffFrames, 0);
    smash->attackRect->onHit(*heroine().bodyRect);
    EXPECT_EQ(plays("hit_p04"), 1);
    EXPECT_EQ(boss->physicsOffFrames, 5);
    EXPECT_FLOAT_EQ(boss->vx, 5.0f); // faces left towards her: recoils right
}

TEST_F(MillTest, FireSpellThrowsThreeBallsAtFrame68PlusEightUnlessCutShort) {
    auto boss = mill(300.0f);
    boss->facingLeft = false;
    // The chant replaces itself on the boss with ActFire at its 68th update, which is why the cast
    // is then looked up on the boss.
    auto spell = vx::makeShared<SpellFire>(*boss);
    boss->setSkill(spell);
    for (int f = 0; f < 68; ++f) {
        spell->update();
    }
    auto* act = skillAs<ActFire>(*boss);
    ASSERT_NE(act, nullptr);
    // This second owner keeps the cast alive, so it can still be updated after the boss has
    // dropped it.
    auto cast = boss->skill;
    for (int f = 0; f < 7; ++f) {
        cast->update();
    }
    EXPECT_TRUE(fireballs().empty());
    cast->update();
    const auto balls = fireballs();
    ASSERT_EQ(balls.size(), 3u);
    // The middle ball goes straight up and the outer two mirror each other. The order is that of
    // the scene's shot list.
    const float expected[][2] = {{24.0f, 12.0f}, {0.0f, 36.0f}, {-24.0f, 12.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(balls[i]->vx, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(balls[i]->vy, expected[i][1], 1e-4f) << i;
        EXPECT_FLOAT_EQ(balls[i]->x, boss->x + 80.0f);
        // The base speed is checked as a range from 16 to 32, not as one value.
        EXPECT_GE(balls[i]->speedBase, 16);
        EXPECT_LE(balls[i]->speedBase, 32);
    }
    for (int f = 9; f <= 60; ++f) {
        cast->update();
    }
    EXPECT_EQ(boss->skill, nullptr);

    // A chant hit in frame 30 throws nothing.
    for (ActFireShot* ball : balls) {
        // Clears the first volley out of the scene, so that the last check counts only balls of
        // the second chant. Do not use the pointers in balls after the step.
        ball->alive = false;
    }
    harness.step(1);
    auto cut = vx::makeShared<SpellFire>(*boss);
    boss->setSkill(cut);
    for (int f = 0; f < 30; ++f) {
        cut->update();
    }
    // A running combo timer stands for the hit, and it is the boss's registerRects() that ends the
    // chant.
    boss->comboTimer = 10;
    boss->registerRects();
    EXPECT_EQ(boss->skill, nullptr);
    boss->comboTimer = -1;
    // A chant still running would need 38 more frames to finish and 8 to throw, 46 in all, well
    // within these 80.
    harness.step(80);
    EXPECT_TRUE(fireballs().empty());
}

TEST_F(MillTest, FireballsDieOnTerrainOnAHitAndWhenStruck) {
    auto boss = mill(600.0f);
    struct Case {
        const char* name;
        float y;
        float vy;
        int level; // of a heroine's attack on it, 0 none
    };
    // Level 3 is the weakest blow here that breaks a ball. The first row has no attacker and moves
    // down into the floor instead.
    for (const Case& c : {Case{"floor", 30.0f, -20.0f, 0}, Case{"struck", 400.0f, 0.0f, 3},
                          Case{"too weak", 400.0f, 0.0f, 2}}) {
        auto ball =
            vx::makeShared<ActFireShot>(scene(), *boss, boss->x, c.y, 0.0f, c.vy, scene().activeLayer);
        scene().addShot(ball);
        vx::SharedPtr<TestAttacker> attacker;
        if (c.level > 0) {
            AttackSpec blow = testBlow(10);
            blow.level = c.level;
            attacker = vx::makeShared<TestAttacker>(scene(), *ball, blow, 100);
            scene().addShot(attacker);
        }
        harness.step(1);
        // Terrain kills the ball in the first step but leaves it intact. A strong blow clears
        // intact at once, and the ball is gone only after the second step.
        const bool terrain = c.level == 0;
        EXPECT_EQ(ball->alive, !terrain) << c.name;
        EXPECT_EQ(ball->intact, c.level < 3) << c.name;
        harness.step(1);
        EXPECT_EQ(ball->alive, c.level > 0 && c.level < 3) << c.name;
        // Whatever survived is removed, so that no ball or attacker reaches the next row.
        ball->alive = false;
        if (attacker) {
            attacker->alive = false;
        }
        harness.step(1);
    }
    // One on the heroine burns her once and is gone.
    auto ball = vx::makeShared<ActFireShot>(scene(), *boss, heroine().x, heroine().y, 0.0f, 0.0f,
                                            scene().activeLayer);
    scene().addShot(ball);
    const int hp = heroine().hp;
    harness.step(1);
    EXPECT_LT(heroine().hp, hp);
    EXPECT_FALSE(ball->alive);
    EXPECT_EQ(plays("don14"), 1);
}

TEST_F(MillTest, ThunderDropsOneStrikeBesideTheHeroineAtFrame8) {
    auto boss = mill(-300.0f);
    boss->facingLeft = false;
    auto cast = vx::makeShared<ActThunder>(*boss);
    boss->setSkill(cast);
    for (int f = 0; f < 8; ++f) {
        cast->update();
    }
    ASSERT_EQ(scene().enemyShots().size(), 1u);
    auto strike = vx::dynamicPointerCast<ActThunderShot>(scene().enemyShots().front());
    ASSERT_NE(strike, nullptr);
    // The boss is on her left, so the strike falls 40 beyond her and its knock drives her back to
    // the boss.
    EXPECT_FLOAT_EQ(strike->x, heroine().x + 40.0f);
    EXPECT_FLOAT_EQ(strike->attackRect->knockX, -16.0f); // back toward the Mill
}

TEST_F(MillTest, DefeatRewardsOnceThenStaysUnhittableAndOpensEventFour) {
    auto boss = mill(400.0f);
    boss->hp = 0;
    // Counts the orbs now in the scene. The checks use the difference from a count taken just
    // before the defeat.
    const auto orbsNow = [&] {
        int orbs = 0;
        for (const auto& object : scene().objects()) {
            orbs += dynamic_cast<const ManaObject*>(object.get()) != nullptr ? 1 : 0;
        }
        return orbs;
    };
    boss->comboTimer = 5; // beaten inside a combo: not before the combo ends
    boss->update();
    EXPECT_FALSE(boss->defeated);
    boss->comboTimer = 0;
    const int orbs = orbsNow();
    boss->update();
    EXPECT_TRUE(boss->defeated);
    // Defeated and alive are separate: the boss stays in the scene after its reward has been
    // given.
    EXPECT_TRUE(boss->alive);
    EXPECT_EQ(boss->invulnerableFrames, 10);
    EXPECT_EQ(orbsNow() - orbs, 30);
    int events = 0;
    for (const auto& listener : scene().frameListeners()) {
        if (auto* event = dynamic_cast<const DelayedEvent*>(listener.get())) {
            ++events;
            EXPECT_EQ(event->eventId, 4);
            EXPECT_EQ(event->delay, 240);
        }
    }
    EXPECT_EQ(events, 1);
    // Thirty steps are three times the 10 invulnerable frames set at the defeat, and still no hurt
    // box may come back.
    harness.step(30);
    EXPECT_TRUE(boss->alive);
    EXPECT_EQ(orbsNow() - orbs, 30); // some orbs may be taken, none added
    EXPECT_EQ(boss->skill, nullptr);
    scene().hitManager().clear();
    boss->registerRects();
    EXPECT_TRUE(scene().hitManager().defences(HitManager::Defences::enemy).empty());
    // The delay of 240 has not run out after 30 steps, so the one event must still be waiting. A
    // second would mean the defeat was handled twice.
    int later = 0;
    for (const auto& listener : scene().frameListeners()) {
        later += dynamic_cast<const DelayedEvent*>(listener.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(later, 1);
}

} // namespace
} // namespace tesk::test
