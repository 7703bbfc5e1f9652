/*
 * Puts the concrete enemy kinds through their decisions, attack frames, grabs, defeats and whole
 * fights. The early tests set position, countdown and seed by hand, call decide or update a single
 * skill, and look at which skill results. BindingTest steps the harness while a slime holds the
 * heroine. The smoke tests play an encounter from waking to mana drop through smoke, which has
 * fightWithCombo press the keys; the two boss tests then pass the same harness to
 * expectEventAfter, which needs the delayed event still pending.
 */
#include "game/enemies/Alraune.h"
#include "game/enemies/AlrauneTentacle.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bird.h"
#include "game/enemies/Mill.h"
#include "game/enemies/Slime.h"
#include "game/enemies/Slug.h"
#include "game/enemies/Worm.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/HitManager.h"
#include "game/scene/ManaObject.h"
#include "game/sera_skill/SeraBasicAttacks.h"
#include "game/ui/EventPanel.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/support/game/EnemyDummies.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tesk::test {
namespace {

// Adds nothing to EnemyTest, but is the base of BindingTest and the type through which smoke
// reaches plays.
class EnemyKindsTest : public EnemyTest {};

// A kind's set lives exactly while an enemy of the kind does: shared by the living ones, released
// with the last, and loaded afresh (new images) for the next.
TEST_F(EnemyKindsTest, AKindsResourceSetLivesWithItsLastEnemy) {
    // These slimes are not added to the scene, so the test holds the only references and reset
    // really destroys them.
    auto first = vx::makeShared<Slime<0>>(scene(), 300.0f, 53.0f, scene().activeLayer);
    auto second = vx::makeShared<Slime<1>>(scene(), 400.0f, 53.0f, scene().activeLayer);
    ASSERT_NE(first->resource, nullptr);
    EXPECT_EQ(first->resource, second->resource);
    // Weak pointers watch the set and one image without keeping either alive; a shared one here
    // would make the checks below fail.
    const vx::WeakPtr<SlimeResource> set = first->resource;
    const vx::WeakPtr<vx::game::Image> image = set.lock()->getImage(0);
    first.reset();
    EXPECT_NE(set.lock(), nullptr) << "the second slime still holds the set";
    second.reset();
    EXPECT_EQ(set.lock(), nullptr);
    EXPECT_EQ(image.lock(), nullptr) << "the set's images go with it";
    const auto next = vx::makeShared<Slime<0>>(scene(), 300.0f, 53.0f, scene().activeLayer);
    ASSERT_NE(next->resource, nullptr);
    EXPECT_NE(next->resource->getImage(0), nullptr);
}

TEST_F(EnemyKindsTest, AttackRectanglesOnlyInTheirFramesAndStates) {
    auto slime = spawn<Slime<0>>(300.0f, 53.0f);
    auto bat = spawn<Bat>(300.0f, 200.0f);
    auto bird = spawn<Bird>(300.0f, 200.0f);
    auto worm = spawn<enemy::Worm>(300.0f, 31.0f);
    auto slug = spawn<Slug>(300.0f, 66.0f);
    struct Case {
        std::string name;
        Enemy* owner;
        // Builds a new skill for each case, since a skill counts its own frames and can't be run
        // twice.
        Factory make;
        // Leaping attacks show their rectangle only in the air, while the slug's lunge shows it
        // only on the ground, hence the paired cases.
        bool airborne;
        // The frames attackFrames must report; empty means that no attack rectangle came out
        // during the run. Tackle2 has the window of Tackle 32 frames later: 15 and 24 become 47
        // and 56.
        std::vector<int> edges;
    };
    const Case cases[] = {
        {"tackle",
         slime.get(),
         [](Enemy& e) { return vx::makeShared<slime_skill::Tackle>(e); },
         true,
         {15, 24}},
        {"tackle on ground",
         slime.get(),
         [](Enemy& e) { return vx::makeShared<slime_skill::Tackle>(e); },
         false,
         {}},
        {"try bind",
         slime.get(),
         [](Enemy& e) { return vx::makeShared<slime_skill::TryBind>(e); },
         true,
         {15, 24}},
        {"tackle2",
         slime.get(),
         [](Enemy& e) { return vx::makeShared<slime_skill::Tackle2>(e); },
         true,
         {47, 56}},
        {"bite",
         bat.get(),
         [&](Enemy& e) { return vx::makeShared<bat_skill::Bite>(e, bat->flightAnimation); },
         false,
         {46, 60}},
        {"dive",
         bird.get(),
         [&](Enemy& e) { return vx::makeShared<bird_skill::Tackle>(e, bird->flightAnimation); },
         true,
         {35, 48}},
        {"dive on ground",
         bird.get(),
         [&](Enemy& e) { return vx::makeShared<bird_skill::Tackle>(e, bird->flightAnimation); },
         false,
         {}},
        {"hop",
         worm.get(),
         [&](Enemy& e) { return vx::makeShared<worm_skill::Tackle>(e, worm->crawlAnimation); },
         true,
         {60, 89}},
        {"lunge",
         slug.get(),
         [](Enemy& e) { return vx::makeShared<slug_skill::BindWalk>(e); },
         false,
         {12, 119}},
        {"lunge in the air",
         slug.get(),
         [](Enemy& e) { return vx::makeShared<slug_skill::BindWalk>(e); },
         true,
         {}},
    };
    // 140 frames reach past the latest edge in the table, 119.
    for (const Case& c : cases) {
        EXPECT_EQ(attackFrames(scene(), *c.owner, c.make, c.airborne, 140), c.edges) << c.name;
    }
}

TEST_F(EnemyKindsTest, SlimeDecisionsByDistanceCountdownAndHealth) {
    auto green = spawn<Slime<0>>(150.0f, 53.0f);
    auto red = spawn<Slime<1>>(-150.0f, 53.0f);
    // Set by hand because nothing here steps the scene, and decide acts differently for an enemy
    // that is not awake.
    green->active = red->active = true;

    // At 250 the slime is too far off to attack and walks towards her; at 150 it is near enough
    // for the countdown to matter.
    green->x = 250.0f;
    green->decide();
    ASSERT_NE(skillAs<slime_skill::SlimeWalk>(*green), nullptr);
    EXPECT_FLOAT_EQ(skillAs<slime_skill::SlimeWalk>(*green)->speed, -4.0f);
    green->x = 150.0f;

    green->endSkill();
    // A countdown of 0 means none is running, so this decision only draws one. A countdown of 1
    // runs out in the decision itself and brings the attack.
    green->attackCountdown = 0;
    green->decide(); // a fresh countdown of 1..33 and no attack yet
    EXPECT_EQ(green->skill, nullptr);
    EXPECT_GE(green->attackCountdown, 1);
    EXPECT_LE(green->attackCountdown, 33);
    EXPECT_TRUE(green->facingLeft);

    green->attackCountdown = 1;
    green->decide();
    EXPECT_NE(skillAs<slime_skill::Tackle>(*green), nullptr);

    // A healthy red slime tries to bind on draws 0 to 5 of 0 to 7, six times in eight, and tackles
    // on 6 and 7. A weakened green one uses Tackle2 on one draw of two.
    for (std::uint32_t s = 1; s <= 12; ++s) {
        red->endSkill();
        red->attackCountdown = 1;
        red->hp = 300;
        // Has to be taken right before decide, whose first draw it foretells.
        const int r = nextInt(s, 0, 7);
        red->decide();
        EXPECT_EQ(skillAs<slime_skill::TryBind>(*red) != nullptr, r < 6) << "draw " << r;
        EXPECT_EQ(skillAs<slime_skill::Tackle>(*red) != nullptr, r >= 6) << "draw " << r;

        green->endSkill();
        green->attackCountdown = 1;
        green->hp = 89; // below 30 %
        const int w = nextInt(s, 0, 1);
        green->decide();
        EXPECT_EQ(skillAs<slime_skill::Tackle2>(*green) != nullptr, w == 1) << "draw " << w;
    }
}

TEST_F(EnemyKindsTest, IdleWanderersNeverWaitTwiceInARow) {
    auto slime = spawn<Slime<0>>(1500.0f, 53.0f);
    auto bird = spawn<Bird>(-1500.0f, 300.0f);
    auto slug = spawn<Slug>(1200.0f, 66.0f);
    // The casts give the list one element type, as the three pointers are of different classes.
    for (Enemy* enemy : {static_cast<Enemy*>(slime.get()), static_cast<Enemy*>(bird.get()),
                         static_cast<Enemy*>(slug.get())}) {
        bool waited = true; // the first idle action is never a wait either
        int waits = 0;
        for (int i = 0; i < 60; ++i) {
            // Ending the skill by hand forces a new decision at once instead of waiting for the
            // action to run out.
            enemy->endSkill();
            enemy->decide();
            const bool wait = dynamic_cast<Wait*>(enemy->skill.get()) != nullptr;
            EXPECT_FALSE(wait && waited) << "decision " << i;
            waited = wait;
            waits += wait ? 1 : 0;
        }
        // Without a minimum, an enemy that never waited at all would pass the check above.
        EXPECT_GT(waits, 5);
    }
}

// The first decision of an awake flyer attacks and the next one retreats, so the order of the
// decide calls matters here.
TEST_F(EnemyKindsTest, FlyersAlternateAttackAndRetreat) {
    auto bat = spawn<Bat>(300.0f, 200.0f);
    auto bird = spawn<Bird>(-300.0f, 200.0f);
    bat->active = bird->active = true;
    bat->decide();
    EXPECT_NE(skillAs<bat_skill::Bite>(*bat), nullptr);
    EXPECT_TRUE(bat->facingLeft);
    bat->endSkill();
    bat->decide();
    auto* flight = skillAs<MoveStraight>(*bat);
    ASSERT_NE(flight, nullptr);
    // To 400 px on its own side of her and 100 px above her, at 3 px per frame.
    const float ex = 400.0f - bat->x;
    const float ey = heroine().y + 100.0f - bat->y;
    // The flight lasts the path length divided by the speed, cut down to whole frames: a path of
    // 100 px at 3 px per frame gives 33.
    EXPECT_EQ(flight->duration, static_cast<int>(std::sqrt(ex * ex + ey * ey) / 3.0f));
    EXPECT_NEAR(std::hypot(flight->vx, flight->vy), 3.0f, 1e-4f);

    bird->decide();
    EXPECT_NE(skillAs<bird_skill::Tackle>(*bird), nullptr);
    bird->endSkill();
    bird->decide();
    EXPECT_NE(skillAs<bird_skill::TakeDistance>(*bird), nullptr);
}

// Up to 350 px the bird backs away, above 400 it closes in, and between them it holds: 351 and 400
// both give 0. She is to its right, so a positive vx leads towards her.
TEST_F(EnemyKindsTest, RetreatHoldsBetween350And400AndGivesUpUnderACeiling) {
    auto bird = spawn<Bird>(0.0f, 0.0f);
    struct Case {
        float dx;
        float vx;
    };
    for (const Case& c : {Case{450.0f, 2.0f}, Case{400.0f, 0.0f}, Case{351.0f, 0.0f}, Case{350.0f, -2.0f}}) {
        bird->x = heroine().x - c.dx; // she is to its right
        bird->y = heroine().y;
        bird_skill::TakeDistance retreat(*bird);
        retreat.update();
        EXPECT_FLOAT_EQ(bird->vx, c.vx) << c.dx;
        EXPECT_FLOAT_EQ(bird->vy, 9.8f - 0.7f);
    }
    bird->x = heroine().x - 200.0f;
    // The shared pointer keeps the skill usable for the last update, in which the bird drops it.
    auto retreat = vx::makeShared<bird_skill::TakeDistance>(*bird);
    bird->setSkill(retreat);
    for (int frame = 0; frame < bird_skill::TakeDistance::maxFrames && bird->skill; ++frame) {
        retreat->update();
        bird->y = heroine().y; // a ceiling keeps it level with her
    }
    // The limit itself is still allowed: after maxFrames updates the retreat is running, and one
    // more ends it.
    EXPECT_NE(bird->skill, nullptr);
    retreat->update();
    EXPECT_EQ(bird->skill, nullptr);
}

TEST_F(EnemyKindsTest, WormHopsByCoinAndCrawlsForRandomSpans) {
    auto worm = spawn<enemy::Worm>(150.0f, 31.0f);
    worm->active = true;
    for (std::uint32_t s = 1; s <= 12; ++s) {
        worm->endSkill();
        // One draw decides: below 0.5 the worm hops, otherwise it crawls.
        const float u = nextFloat(s);
        worm->decide();
        EXPECT_EQ(skillAs<worm_skill::Tackle>(*worm) != nullptr, u < 0.5f) << "draw " << u;
        // Only the seeds that crawl get here. The speeds are negative because she is to the worm's
        // left, so the range runs from -4 up to -2.5.
        if (auto* walk = skillAs<Walk>(*worm)) {
            EXPECT_GE(walk->duration, 10);
            EXPECT_LE(walk->duration, 100);
            EXPECT_LE(walk->speed, -2.5f);
            EXPECT_GE(walk->speed, -4.0f);
        }
    }
}

TEST_F(EnemyKindsTest, SlugLungesAfterItsCountdownAndCrawlsFromAfar) {
    auto slug = spawn<Slug>(250.0f, 66.0f);
    slug->active = true;
    // 1 is the last count, so this very decision lunges. At 350 px she is out of reach and the
    // slug crawls at 3 px per frame instead.
    slug->attackCountdown = 1;
    slug->decide();
    EXPECT_NE(skillAs<slug_skill::BindWalk>(*slug), nullptr);
    slug->endSkill();
    slug->x = 350.0f;
    slug->decide();
    ASSERT_NE(skillAs<slug_skill::SlugWalk>(*slug), nullptr);
    EXPECT_FLOAT_EQ(skillAs<slug_skill::SlugWalk>(*slug)->speed, -3.0f);
}

TEST_F(EnemyKindsTest, GrabStartTakesOnlyAFreeHeroinesBody) {
    auto red = spawn<Slime<1>>(100.0f, 53.0f);
    // Has the player's rectangle kind but the slime as its owner, which shows that the kind alone
    // does not make a rectangle grabbable.
    const DefenceRect foreign(red.get(), RectKind::player, WorldRect{}, 0);
    EXPECT_EQ(grabbableHeroine(*red, *heroine().bodyRect), &heroine());
    EXPECT_EQ(grabbableHeroine(*red, *partner().bodyRect), &partner());
    EXPECT_EQ(grabbableHeroine(*red, foreign), nullptr);
    EXPECT_EQ(grabbableHeroine(*red, *red->bodyRect), nullptr);
    // A hold by another kind rules her out.
    heroine().bindKind = EnemyKind::slug;
    EXPECT_EQ(grabbableHeroine(*red, *heroine().bodyRect), nullptr);
    // Her own mark of this kind is no obstacle by itself; what counts then is whether anyone still
    // holds her. One holder refuses the grab and none allows it.
    heroine().bindKind = EnemyKind::redSlime;
    heroine().bindHolders = 1;
    EXPECT_EQ(grabbableHeroine(*red, *heroine().bodyRect), nullptr);
    heroine().bindHolders = 0;
    EXPECT_EQ(grabbableHeroine(*red, *heroine().bodyRect), &heroine());
}

// Starts each test from a slime already holding the heroine, and records at which bound frames the
// hold costs her something.
class BindingTest : public EnemyKindsTest {
protected:
    vx::SharedPtr<Slime<1>> grab() {
        auto red = spawn<Slime<1>>(60.0f, 53.0f);
        // Sets the hold directly, without the leap and contact that lead to it. She counts as
        // bound at once, before any step.
        red->setSkill(vx::makeShared<slime_skill::Binding>(*red, heroine()));
        return red;
    }
    // Bound frames at which the heroine lost SP or HP, over n steps.
    std::pair<std::vector<int>, std::vector<int>> drains(int n) {
        std::vector<int> sp;
        std::vector<int> hp;
        for (int i = 0; i < n; ++i) {
            // The log is emptied so that the sound found below belongs to this step alone.
            GameWorld::instance().sound.played.clear();
            const int hpBefore = heroine().hp;
            harness.step(1);
            // The SP drain is recognised by its sound and not by the gauge, so a drain is also
            // noted when the gauge is already empty.
            if (plays("lip01") > 0) {
                sp.push_back(heroine().boundFrames);
            }
            if (heroine().hp < hpBefore) {
                hp.push_back(heroine().boundFrames);
            }
        }
        return {sp, hp};
    }
};

TEST_F(BindingTest, GrabMarksTheHeroineHeldAndDrainsSpOnSchedule) {
    auto red = grab();
    EXPECT_TRUE(heroine().isBound());
    EXPECT_EQ(heroine().bindKind, EnemyKind::redSlime);
    EXPECT_EQ(heroine().escapeFactor, 1000);
    const int sp = heroine().gauge;
    const auto [spDrains, hpDrains] = drains(100);
    EXPECT_EQ(spDrains, (std::vector<int>{40, 60, 80, 100}));
    EXPECT_TRUE(hpDrains.empty());
    // Four drains of 5 SP each, at bound frames 40, 60, 80 and 100, take 20 in all.
    EXPECT_EQ(heroine().gauge, sp - 4 * 5);
    EXPECT_EQ(heroine().getTarget().get(), red.get());
}

TEST_F(BindingTest, WithoutSpHitPointsDrainOnlyAfterSixtyEmptyFrames) {
    // Emptied before the grab, so that empty frames count from the start of the hold. The moments
    // at 40 and 60 then take nothing, and hit points go at 80 and 100.
    heroine().gauge = 0;
    auto red = grab();
    const auto [spDrains, hpDrains] = drains(100);
    EXPECT_EQ(hpDrains, (std::vector<int>{80, 100}));
    EXPECT_EQ(spDrains, hpDrains);
}

TEST_F(BindingTest, SlimeLetsGoBeyond200Pixels) {
    auto red = grab();
    harness.step(2);
    // Level with the slime, she is separated from it along x alone, so 200 is exactly the limit
    // and still holds.
    heroine().y = red->y;
    heroine().x = red->x + 200.0f;
    red->registerRects();
    EXPECT_NE(skillAs<slime_skill::Binding>(*red), nullptr);
    heroine().x = red->x + 201.0f;
    red->registerRects();
    EXPECT_EQ(red->skill, nullptr);
    // The skill is gone from the enemy at once, but an ended skill is kept until a later step, so
    // her freedom is checked only after stepping.
    harness.step(2);
    EXPECT_FALSE(heroine().isBound());
}

// Her centre to the enemy's from which she stops walking and strikes.
constexpr float comboReach = 110.0f;

// Drives the current heroine against the enemy with her basic combo only: walks up to it,
// mashes Attack while it is in reach and struggles while held, until it is down. Returns the combo's links
// seen.
std::set<std::string> fightWithCombo(SceneHarness& harness, const Enemy& enemy,
                                     const std::function<bool()>& down, int maxFrames) {
    // Taken once for the whole fight, so the current heroine must not change while it runs.
    PlayerCharacter& heroine = *harness.scene().getPlayer();
    std::set<std::string> links;
    for (int frames = 0; frames < maxFrames && !down(); ++frames) {
        // The parity of the frame spaces the presses: Attack goes down every other frame, and
        // while she is held Attack and Jump take turns.
        const int now = harness.frame();
        const float dx = enemy.x - heroine.x;
        const GameKey toward = dx < 0.0f ? GameKey::Left : GameKey::Right;
        if (heroine.isBound()) {
            harness.keys.press(now % 2 == 0 ? GameKey::Attack : GameKey::Jump, now);
        } else if (std::abs(dx) > comboReach) {
            // She walks only when no action is running, so that a combo link can play out before
            // she moves on.
            if (!heroine.action) {
                harness.keys.press(toward, now);
            }
        } else if (now % 2 == 0) {
            harness.keys.press(GameKey::Attack, now);
        }
        harness.step(1);
        // Read after the step, when the press may have started a link. typeid on the object gives
        // its actual class, and smoke compares these names with that of Slash2.
        if (const PlayerSkill* link = heroine.action.get()) {
            links.insert(typeid(*link).name());
        }
    }
    return links;
}

// Who lands the blows in smoke: the heroine through key presses, or a TestAttacker where her combo
// would not be enough.
enum class Beaten { byCombo, byAttacker };

// Spawns, wakes, attacks the heroine (hurts or holds her, or whatever attacked says), is beaten
// by her basic combo (or a dummy attacker) until down says so (gone, by default), and drops its mana.
template <class T>
vx::SharedPtr<T> smoke(EnemyKindsTest& test, SceneHarness& harness, float x, float y,
                       std::function<bool(const T&)> attacked = {}, Beaten beaten = Beaten::byCombo,
                       std::function<bool(const T&)> down = {}) {
    GameScene& scene = harness.scene();
    PlayerCharacter& heroine = *scene.getPlayer();
    // Restarts the layer's waking time. An enemy needs more than 60 layer frames to wake, so after
    // 40 steps it must still be inactive.
    scene.layerFrames = 0;
    auto enemy = vx::makeShared<T>(scene, heroine.x + x, y, scene.activeLayer);
    scene.addEnemy(enemy);
    harness.step(40);
    EXPECT_FALSE(enemy->active);
    int frames = 0;
    const int hp = heroine.hp;
    // Ends as soon as she is hurt, held or the kind's own condition holds. An empty attacked is
    // tested first, since calling an empty std::function throws.
    while (frames < 900 && heroine.hp == hp && !heroine.isBound() && !(attacked && attacked(*enemy))) {
        harness.step(1);
        ++frames;
    }
    EXPECT_TRUE(enemy->active);
    EXPECT_LT(frames, 900) << "never reached the heroine";
    // Without a condition of its own, a kind counts as down when it is no longer alive.
    const std::function<bool()> isDown = [&] { return down ? down(*enemy) : !enemy->alive; };
    // The dummy's blows are a little over a quarter of full health: 1200 HP gives 301, so four of
    // them come to 1204 before any reduction.
    if (beaten == Beaten::byCombo) {
        const std::set<std::string> links = fightWithCombo(harness, *enemy, isDown, 6000);
        EXPECT_TRUE(links.count(typeid(sera_skill::Slash2).name())) << "the combo never ran to its last link";
    } else {
        // Blows far enough apart for each combo to end.
        scene.addShot(vx::makeShared<TestAttacker>(scene, *enemy, testBlow(enemy->maxHp / 4 + 1), 60));
    }
    // A beaten enemy stays until its combo ends, so the fall may come well after the last blow.
    for (int f = 0; f < 3000 && !isDown(); ++f) {
        harness.step(1);
    }
    EXPECT_TRUE(isDown());
    EXPECT_GT(heroine.hp, 0);
    // Counted right after the fall, because orbs fly to the heroine and leave the scene.
    int orbs = 0;
    for (const auto& object : scene.objects()) {
        orbs += dynamic_cast<const ManaObject*>(object.get()) != nullptr ? 1 : 0;
    }
    EXPECT_GT(orbs, 0);
    EXPECT_GT(test.plays("crash17"), 0);
    return enemy;
}

// The boss's fall starts exactly one delayed event: its scene opens after delay frames.
void expectEventAfter(SceneHarness& harness, int eventId, int delay) {
    // Shared pointers keep the event readable after the scene has dropped it, which the check on
    // alive after firing depends on.
    std::vector<vx::SharedPtr<const DelayedEvent>> pending;
    for (const auto& listener : harness.scene().frameListeners()) {
        if (auto event = vx::dynamicPointerCast<const DelayedEvent>(listener)) {
            pending.push_back(event);
        }
    }
    // Has to stop the function here, as front on an empty vector is undefined.
    ASSERT_EQ(pending.size(), 1u);
    const DelayedEvent& event = *pending.front();
    EXPECT_EQ(event.eventId, eventId);
    EXPECT_EQ(event.delay, delay);
    // The frames already counted are taken off: with a delay of 100 and a counter of 1 this steps
    // 98, leaving the event one frame short of firing.
    harness.step(event.delay - event.counter - 1);
    EXPECT_TRUE(event.alive);
    harness.step(1);
    EXPECT_FALSE(event.alive);
    int opened = 0;
    for (const auto& panel : harness.takeWindowPanels()) {
        const auto* scene = dynamic_cast<const EventPanel*>(panel.get());
        // Other panels may be open too; only event panels with this number are counted.
        opened += scene != nullptr && scene->eventNo() == eventId ? 1 : 0;
    }
    EXPECT_EQ(opened, 1);
}

// The names of what the lines mention, in order; a run of one name counts once.
std::vector<std::string> namedRuns(const std::vector<std::string>& lines,
                                   const std::vector<std::pair<std::string, std::string>>& names) {
    // Lines that match no name are skipped and do not break a run: mana, other, mana, item comes
    // out as mana, item.
    std::vector<std::string> runs;
    for (const std::string& line : lines) {
        // The first pair found in the line wins, so the order of names matters if a line could
        // match two.
        const auto named = std::find_if(names.begin(), names.end(), [&](const auto& name) {
            return line.find(name.first) != std::string::npos;
        });
        if (named != names.end() && (runs.empty() || runs.back() != named->second)) {
            runs.push_back(named->second);
        }
    }
    return runs;
}

template <class T>
vx::SharedPtr<Enemy> beatenOne(GameScene& scene) {
    // Placed with 0 hp but still alive, so its next update goes straight to the defeat without a
    // combo to wait for.
    auto enemy = vx::makeShared<T>(scene, 300.0f, 53.0f, scene.activeLayer);
    scene.addEnemy(enemy);
    enemy->hp = 0;
    return enemy;
}

// Each kind gives its orbs and items and shows its vanishing in the order of its own rules, an
// item dropped (the lucky charm worn, the seed tried until one drops) where the kind has one.
TEST_F(EnemyKindsTest, EachKindDefeatsInItsOwnOrder) {
    struct Row {
        const char* kind;
        vx::SharedPtr<Enemy> (*make)(GameScene&);
        // Dropping one of these is enough to end the search for a seed; an empty list means that
        // the kind drops nothing and the first seed will do.
        std::vector<int> items;
        std::vector<std::string> effects;
        std::vector<std::string> sounds;
    };
    const std::vector<std::string> showThenGive{"vanish", "mana", "item"};
    const std::vector<std::string> giveThenShow{"mana", "item", "vanish"};
    const std::vector<std::string> crashThenItem{"crash", "item"};
    const std::vector<std::string> itemThenCrash{"item", "crash"};
    const Row rows[] = {
        {"green slime", beatenOne<Slime<0>>, {12}, showThenGive, crashThenItem},
        {"red slime", beatenOne<Slime<1>>, {12}, showThenGive, crashThenItem},
        {"bat", beatenOne<Bat>, {20}, giveThenShow, itemThenCrash},
        {"bird", beatenOne<Bird>, {10, 16}, {"vanish", "item", "mana"}, crashThenItem},
        {"worm", beatenOne<enemy::Worm>, {12}, giveThenShow, itemThenCrash},
        {"slug", beatenOne<Slug>, {12}, giveThenShow, itemThenCrash},
        {"tentacle", beatenOne<AlrauneTentacle>, {12}, {"mana", "vanish", "item"}, crashThenItem},
        {"alraune", beatenOne<Alraune>, {}, {"mana", "vanish"}, {"crash"}},
        {"mill", beatenOne<Mill>, {12}, {"mana", "vanish", "item"}, crashThenItem},
    };
    const std::vector<std::pair<std::string, std::string>> effects{
        {"mana_", "mana"}, {"vanish03", "vanish"}, {"drop_item", "item"}};
    const std::vector<std::pair<std::string, std::string>> sounds{{"crash17", "crash"}, {"power22", "item"}};
    const auto retire = [](const auto& list) {
        for (const auto& object : list) {
            object->alive = false;
        }
    };
    // The charm adds a point to each drop chance, which shortens the search for a seed.
    heroine().equipment[3] = 16;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        bool dropped = false;
        for (std::uint32_t s = 1; s < 2000 && !dropped; ++s) {
            scene().inventory = Inventory{};
            // Seeded before the enemy is made, so draws taken while building it are repeatable
            // too.
            scene().seed(s);
            const vx::SharedPtr<Enemy> beaten = row.make(scene());
            // Both logs are emptied after the enemy is made, so they hold only what the one update
            // below plays.
            GameWorld::instance().takeEffectLog();
            GameWorld::instance().sound.played.clear();
            beaten->update();
            dropped = row.items.empty() || std::any_of(row.items.begin(), row.items.end(), [&](int item) {
                          return scene().inventory.count(item) > 0;
                      });
            // The order is compared only for the seed that dropped an item, since without one the
            // item entries would be missing.
            if (dropped) {
                EXPECT_EQ(namedRuns(GameWorld::instance().takeEffectCalls({"play"}), effects), row.effects);
                EXPECT_EQ(namedRuns(GameWorld::instance().sound.takeFiles(), sounds), row.sounds);
            }
            // Clears the enemy, its orbs and effects, and any delayed event a boss started, so the
            // next seed begins without leftovers. The objects are only marked here;
            // purgeDeadObjects removes them.
            retire(scene().enemies());
            retire(scene().objects());
            retire(scene().frameListeners());
            scene().purgeDeadObjects();
        }
        EXPECT_TRUE(dropped);
    }
}

TEST_F(EnemyKindsTest, GreenSlimeSmoke) {
    smoke<Slime<0>>(*this, harness, 300.0f, 53.0f);
}
TEST_F(EnemyKindsTest, RedSlimeSmoke) {
    smoke<Slime<1>>(*this, harness, 300.0f, 53.0f);
}
TEST_F(EnemyKindsTest, BatSmoke) {
    // The dive passes over a heroine who stands still: its bite rectangle coming out counts.
    smoke<Bat>(*this, harness, 350.0f, 250.0f, [](const Bat& bat) {
        // The cast gives null for another skill and also when the bat has none. Frame 46 is where
        // the bite's rectangle first comes out in the table of attack frames.
        const auto* bite = dynamic_cast<const bat_skill::Bite*>(bat.skill.get());
        return bite != nullptr && bite->frame >= 46;
    });
}
TEST_F(EnemyKindsTest, BirdSmoke) {
    smoke<Bird>(*this, harness, 300.0f, 300.0f);
}
TEST_F(EnemyKindsTest, WormSmoke) {
    smoke<enemy::Worm>(*this, harness, 300.0f, 31.0f);
}
TEST_F(EnemyKindsTest, SlugSmoke) {
    // Its lunge holds her each time she walks in, and its armour and 1200 HP outlast what the
    // combo lands between holds before the walls of the floor corner her: a dummy beats it.
    smoke<Slug>(*this, harness, 350.0f, 66.0f, {}, Beaten::byAttacker);
}
TEST_F(EnemyKindsTest, AlrauneSmoke) {
    // The flag must be clear beforehand, or finding it set after the fight would prove nothing.
    ASSERT_FALSE(scene().progressFlags.test(1));
    smoke<Alraune>(*this, harness, 300.0f, 53.0f);
    EXPECT_TRUE(scene().progressFlags.test(1));
    // The event may already have counted some frames when smoke returns; the helper allows for
    // them.
    expectEventAfter(harness, 9, Alraune::defeatDelay);
}
// Needs its own condition for being down, because the default waits for alive to turn false and a
// fallen Mill stays.
TEST_F(EnemyKindsTest, MillSmoke) {
    // A fallen Mill stays in the scene, no longer hittable.
    smoke<Mill>(*this, harness, 300.0f, 53.0f, {}, Beaten::byCombo,
                [](const Mill& mill) { return mill.defeated; });
    expectEventAfter(harness, 4, Mill::endingDelay);
}

} // namespace
} // namespace tesk::test
