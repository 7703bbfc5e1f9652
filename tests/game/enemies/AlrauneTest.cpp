/*
 * Checks the boss Alraune and her tentacles in the scene of EnemyTest: which skill they choose,
 * when and where their attacks reach, and what her defeat sets off. Some tests call update() on a
 * skill or an enemy directly to advance it alone; others step the harness so that hits, damage and
 * sounds take place. Where chance decides, the draw is predicted from a seed and compared with the
 * choice made. summon() raises tentacles for the tests that need them and leaves the newest in
 * last.
 */
#include "game/enemies/Alraune.h"
#include "game/enemies/AlrauneSkills.h"
#include "game/enemies/AlrauneTentacle.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/ManaObject.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/support/game/EnemyDummies.h"

#include "engine/game/SoundManager.h"

#include <string>
#include <vector>

namespace tesk::test {
namespace {

using alraune_skill::SummonTentacle;

class AlrauneTest : public EnemyTest {
protected:
    // Runs a summoning to its end and returns the tentacle it raised.
    vx::SharedPtr<AlrauneTentacle> summon(Alraune& boss) {
        // The skill is held here as well as handed to the boss, so the loop can drive it without
        // updating her or stepping the scene.
        auto skill = vx::makeShared<SummonTentacle>(boss, boss.sharedData);
        boss.setSkill(skill);
        for (int f = 0; f < SummonTentacle::riseFrame; ++f) {
            skill->update();
        }
        // Relies on a new tentacle being the last enemy in the scene. If the last one is of
        // another type, the cast gives null, which a caller can assert on.
        last = vx::dynamicPointerCast<AlrauneTentacle>(scene().enemies().back());
        return last;
    }
    // Counts the orbs in the whole scene, so a test takes the difference between two calls to
    // learn what a defeat dropped.
    int manaOrbs() {
        int orbs = 0;
        for (const auto& object : scene().objects()) {
            orbs += dynamic_cast<const ManaObject*>(object.get()) != nullptr ? 1 : 0;
        }
        return orbs;
    }
    // Returns the first delayed event among the frame listeners, or null when none is waiting. The
    // scene keeps ownership.
    const DelayedEvent* delayedEvent() {
        for (const auto& listener : scene().frameListeners()) {
            if (auto* event = dynamic_cast<const DelayedEvent*>(listener.get())) {
                return event;
            }
        }
        return nullptr;
    }

    vx::SharedPtr<AlrauneTentacle> last;
};

TEST_F(AlrauneTest, DecisionsByDistanceHealthAndWakefulness) {
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    boss->active = true;
    // Names the current skill as text for the table below. Walks and waits carry their numbers,
    // which tells the two walks of the sleeping boss apart; the cast to int drops the fraction of
    // a speed, so -1.5 would read as -1.
    const auto chosen = [&] {
        const EnemySkill* s = boss->skill.get();
        if (dynamic_cast<const alraune_skill::Haunt*>(s))
            return std::string("lash");
        if (dynamic_cast<const SummonTentacle*>(s))
            return std::string("summon");
        if (dynamic_cast<const alraune_skill::TryBind*>(s))
            return std::string("grab");
        if (dynamic_cast<const alraune_skill::SpellEarth*>(s))
            return std::string("earth");
        if (auto* walk = dynamic_cast<const Walk*>(s)) {
            return "walk " + std::to_string(static_cast<int>(walk->speed)) + " " +
                   std::to_string(walk->duration);
        }
        if (auto* wait = dynamic_cast<const Wait*>(s))
            return "wait " + std::to_string(wait->duration);
        return std::string(s ? "other" : "none");
    };
    struct Case {
        const char* name;
        float x;
        bool active;
        int hp;
        int drawMax; // the choice's draw lies in [0, drawMax]
        std::vector<std::string> byDraw;
    };
    const std::vector<std::string> far(20, "walk -1 10");
    std::vector<std::string> farWithSpell = far;
    farWithSpell[0] = "earth";
    // 858 is 33% of 2600 and still gives the two healthy choices; 857 widens the draw to 0..3. The
    // grab fills two of those four entries, so it comes up for half of the draws.
    const Case cases[] = {
        {"near, healthy", 150.0f, true, 2600, 1, {"lash", "summon"}},
        {"near, at a third", 150.0f, true, 858, 1, {"lash", "summon"}},
        {"near, below a third", 150.0f, true, 857, 3, {"lash", "summon", "grab", "grab"}},
        {"far", 250.0f, true, 2600, 19, farWithSpell},
        {"asleep", 150.0f, false, 2600, 2, {"walk 1 30", "walk -1 30", "wait 60"}},
    };
    for (const Case& c : cases) {
        for (std::uint32_t s = 1; s <= 24; ++s) {
            // Without this the skill of the previous round could still be set, and chosen() would
            // report it instead of a new decision.
            boss->endSkill();
            boss->x = c.x;
            boss->active = c.active;
            boss->hp = c.hp;
            // A countdown of 1 lets the decision reach an attack; the check after the loops shows
            // that 0 only starts a new countdown.
            boss->attackCountdown = 1;
            // The draw is worked out before decide() makes it, so r is the index of the expected
            // entry in byDraw.
            const int r = nextInt(s, 0, c.drawMax);
            boss->decide();
            EXPECT_EQ(chosen(), c.byDraw[r]) << c.name << ", draw " << r;
        }
    }
    EXPECT_TRUE(boss->facingLeft);
    boss->endSkill();
    boss->x = 150.0f;
    boss->active = true;
    boss->attackCountdown = 0; // a fresh countdown and no attack yet
    boss->decide();
    EXPECT_EQ(boss->skill, nullptr);
    EXPECT_GE(boss->attackCountdown, 1);
    EXPECT_LE(boss->attackCountdown, 33);
}

// Slots fill in order from 0, and the limit counts live tentacles: a dead one frees its slot for
// the next summoning.
TEST_F(AlrauneTest, FiveLiveTentaclesStopTheSummoningAndADeadSlotIsReused) {
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    for (int i = 0; i < AlrauneSharedData::maxTentacles; ++i) {
        ASSERT_NE(summon(*boss), nullptr);
        EXPECT_EQ(last->slotIndex, i);
    }
    EXPECT_EQ(boss->sharedData->countLiveTentacles(), 5);
    // The summoning leaves her without a hurt box.
    scene().hitManager().clear();
    // The fifth summoning is still her skill at this point; it is ended only after the check.
    boss->registerRects();
    EXPECT_TRUE(scene().hitManager().defences(HitManager::Defences::enemy).empty());

    boss->endSkill();
    boss->active = true;
    // Looks for a seed whose draw from 0 to 1 is 1, the summoning in the table for a near boss.
    // With that choice forced, a null skill after decide() comes from the full slots and not from
    // another draw.
    std::uint32_t s = 1;
    while (nextInt(s, 0, 1) != 1) {
        ++s;
    }
    boss->attackCountdown = 1;
    boss->decide(); // the summoning drawn, with no room for it
    EXPECT_EQ(boss->skill, nullptr);

    // The slots hold weak references, hence lock(). Only the flag changes here, and that is enough
    // for the slot to count as dead.
    boss->sharedData->tentacles[2].lock()->alive = false;
    EXPECT_EQ(boss->sharedData->findDeadTentacle(), 2);
    summon(*boss);
    EXPECT_EQ(last->slotIndex, 2);
    // The count stays at 5 because slot 2 was filled again and no sixth slot was added.
    EXPECT_EQ(boss->sharedData->tentacleCount, 5);
    EXPECT_EQ(boss->sharedData->countLiveTentacles(), 5);
}

TEST_F(AlrauneTest, AComboRestingAtZeroLeavesHerInvulnerable) {
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    boss->hp = 2000;
    boss->comboTimer = 0;
    boss->downFrames = 3; // still down: the combo stays, the invulnerability is renewed
    boss->update();
    EXPECT_EQ(boss->comboTimer, 0);
    EXPECT_EQ(boss->invulnerableFrames, Alraune::invulnerableAfterLaunch);
    // Once she is no longer down, this update takes the combo from 0 to -1 and still renews the
    // invulnerability. From -1 on, as the last part shows, an update leaves it alone.
    boss->downFrames = 0;
    boss->update();
    EXPECT_EQ(boss->comboTimer, -1);
    EXPECT_EQ(boss->invulnerableFrames, Alraune::invulnerableAfterLaunch);
    scene().hitManager().clear();
    boss->registerRects();
    EXPECT_TRUE(scene().hitManager().defences(HitManager::Defences::enemy).empty());

    boss->invulnerableFrames = 0;
    boss->comboTimer = -1; // a stagger's combo goes straight to -1: open at once
    boss->update();
    EXPECT_EQ(boss->invulnerableFrames, 0);
}

TEST_F(AlrauneTest, LashesReachOnlyInTheirFramesAndBoxes) {
    auto boss = spawn<Alraune>(400.0f, 53.0f);
    auto tentacle = spawn<AlrauneTentacle>(-400.0f, 53.0f);
    struct Case {
        const char* name;
        Enemy* owner;
        Factory make;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {"vine lash", boss.get(), [](Enemy& e) { return vx::makeShared<alraune_skill::Haunt>(e); }, {10, 19}},
        {"grab", boss.get(), [](Enemy& e) { return vx::makeShared<alraune_skill::TryBind>(e); }, {10, 19}},
        {"tentacle lash",
         tentacle.get(),
         [](Enemy& e) { return vx::makeShared<alraune_tentacle_skill::Haunt>(e); },
         {12, 19}},
        {"tentacle bounce",
         tentacle.get(),
         [](Enemy& e) { return vx::makeShared<alraune_tentacle_skill::Haunt2>(e); },
         {12, 19}},
    };
    // Each skill is made anew by its factory and run for 30 frames, past the later edge at 19.
    for (const Case& c : cases) {
        EXPECT_EQ(attackFrames(scene(), *c.owner, c.make, false, 30), c.edges) << c.name;
    }
    struct Box {
        Enemy* owner;
        bool left;
        WorldRect rect;
    };
    // Positions are read after the frame runs above, so the expected boxes start from where the
    // owners stand now.
    const float bx = boss->x;
    const float by = boss->y;
    const float tx = tentacle->x;
    const float ty = tentacle->y;
    // The left boxes mirror the right ones about the owner. For the boss the right box spans
    // -122.5 to -122.5 + 315 = 192.5, so the left one starts at -192.5; for the tentacle -35 + 120
    // = 85 gives -85.
    for (const Box& b : {Box{boss.get(), false, {bx - 122.5f, by - 10.0f, 315.0f, 72.5f}},
                         Box{boss.get(), true, {bx - 192.5f, by - 10.0f, 315.0f, 72.5f}},
                         Box{tentacle.get(), false, {tx - 35.0f, ty - 60.0f, 120.0f, 92.5f}},
                         Box{tentacle.get(), true, {tx - 85.0f, ty - 60.0f, 120.0f, 92.5f}}}) {
        b.owner->facingLeft = b.left;
        vx::SharedPtr<EnemySkill> lash;
        if (b.owner == boss.get()) {
            lash = vx::makeShared<alraune_skill::Haunt>(*b.owner);
        } else {
            lash = vx::makeShared<alraune_tentacle_skill::Haunt2>(*b.owner);
        }
        b.owner->setSkill(lash);
        // Twelve updates bring both lashes into their reach, which begins at 10 for the vine and
        // at 12 for the bounce.
        for (int f = 0; f < 12; ++f) {
            lash->update();
        }
        // Emptied first, so that the single attack counted below is the one this lash registers.
        scene().hitManager().clear();
        lash->registerRects();
        const auto& attacks = scene().hitManager().attacks(HitManager::Attacks::enemy);
        ASSERT_EQ(attacks.size(), 1u);
        EXPECT_EQ(attacks[0]->rect(), b.rect);
        EXPECT_FLOAT_EQ(attacks[0]->knockX, b.left ? -16.0f : 16.0f);
        EXPECT_EQ(attacks[0]->reactionType, b.owner == boss.get() ? 1 : 3);
    }
}

TEST_F(AlrauneTest, VineHitsOnlyAHeroinesBodyAndOnlyOnce) {
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    boss->facingLeft = true;
    auto lash = vx::makeShared<alraune_skill::Haunt>(*boss);
    const DefenceRect other(boss.get(), RectKind::enemy, WorldRect{}, 0);
    // Calls the hit handler directly with a box of the enemy kind: no sound, no pause in physics
    // and no push may follow.
    lash->attackRect->onHit(other);
    EXPECT_EQ(plays("hit_p04"), 0);
    EXPECT_EQ(boss->physicsOffFrames, 0);
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);

    boss->setSkill(lash);
    const int hp = heroine().hp;
    // 25 steps cover the vine's frames 10 to 19. The boxes can overlap during several of them, so
    // a sound count of exactly one shows that the hit is taken once.
    harness.step(25);
    EXPECT_LT(heroine().hp, hp);
    EXPECT_EQ(plays("hit_p04"), 1);
}

TEST_F(AlrauneTest, HerGrabHoldsTheHeroineAndDrainsNineSp) {
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    boss->facingLeft = true;
    boss->setSkill(vx::makeShared<alraune_skill::TryBind>(*boss));
    // Stops on the step in which the attempt turns into the hold, so the checks below see its
    // beginning; 25 steps is the limit for a grab that misses.
    for (int f = 0; f < 25 && !skillAs<alraune_skill::Binding>(*boss); ++f) {
        harness.step(1);
    }
    ASSERT_NE(skillAs<alraune_skill::Binding>(*boss), nullptr);
    EXPECT_EQ(heroine().bindKind, EnemyKind::boss);
    EXPECT_TRUE(heroine().isBound());
    // Read after the hold has begun, so the nine points are what is lost from here to bound frame
    // 40.
    const int sp = heroine().gauge;
    // The second condition ends the loop if she comes free early, when boundFrames might never
    // reach 40.
    while (heroine().boundFrames < 40 && heroine().isBound()) {
        harness.step(1);
    }
    EXPECT_EQ(heroine().gauge, sp - 9);
    EXPECT_EQ(heroine().getTarget().get(), boss.get());
}

TEST_F(AlrauneTest, TentacleFlingSpeedsAndBounceOnlyBelowHalf) {
    auto tentacle = spawn<AlrauneTentacle>(200.0f, 53.0f);
    const auto draws = nextInts(5, {{0, 1}});
    // Repeats the tentacle's draws in their order, direction first and then speed. The integer is
    // thrown away just to advance the generator to the float, and the second seeding lets update()
    // draw the same pair. With u = 0.5 the speed is 300 + 100 = 400, to the right for a first draw
    // of 0.
    scene().seed(5);
    scene().randomInt(0, 1);
    const float u = scene().randomFloat();
    scene().seed(5);
    tentacle->update();
    EXPECT_FLOAT_EQ(tentacle->vx, (300.0f + 200.0f * u) * (draws[0] == 0 ? 1.0f : -1.0f));
    EXPECT_FLOAT_EQ(tentacle->vy, -300.0f);
    tentacle->update();
    EXPECT_FLOAT_EQ(tentacle->vx, 0.0f);

    tentacle->active = true;
    // The walking speed grows with the slot: 2.0 for slot 0 and 2.0 + 0.4 * 4 = 3.6 for slot 4,
    // negative because it walks left.
    for (int slot : {0, 4}) {
        tentacle->slotIndex = slot;
        tentacle->endSkill();
        tentacle->decide();
        auto* walk = skillAs<Walk>(*tentacle);
        ASSERT_NE(walk, nullptr);
        EXPECT_FLOAT_EQ(walk->speed, -(2.0f + 0.4f * static_cast<float>(slot)));
        EXPECT_EQ(walk->duration, 60);
    }
    // At x = 200 it chose to walk; from here it is near enough to attack.
    tentacle->x = 100.0f;
    for (std::uint32_t s = 1; s <= 12; ++s) {
        // Both health values run under the same seed, so the pair differs only in being at the
        // limit or one point below it.
        for (int hp : {150, 149}) {
            tentacle->endSkill();
            tentacle->hp = hp;
            tentacle->attackCountdown = 1;
            const int r = nextInt(s, 0, 1);
            tentacle->decide();
            const bool bounce = skillAs<alraune_tentacle_skill::Haunt2>(*tentacle) != nullptr;
            EXPECT_EQ(bounce, hp < 150 && r == 1) << hp << " draw " << r;
            EXPECT_TRUE(bounce || skillAs<alraune_tentacle_skill::Haunt>(*tentacle) != nullptr);
        }
    }
}

TEST_F(AlrauneTest, RockLandsSlidesRehitsAndBreaksOnlyToStrongAttacks) {
    auto boss = spawn<Alraune>(400.0f, 53.0f);
    boss->facingLeft = true;
    auto cast = vx::makeShared<alraune_skill::ActEarth>(*boss);
    boss->setSkill(cast);
    heroine().y = 300.0f; // in mid-air: the rock still lands on the floor below her
    // Only the cast is updated, so the rock is still where it was created when its position is
    // checked.
    for (int f = 0; f < 8; ++f) {
        cast->update();
    }
    ASSERT_EQ(scene().enemyShots().size(), 1u);
    auto rock = vx::dynamicPointerCast<alraune_skill::ActEarthShot>(scene().enemyShots().front());
    ASSERT_NE(rock, nullptr);
    EXPECT_FLOAT_EQ(rock->x, heroine().x - 40.0f);
    EXPECT_TRUE(rock->facingLeft);
    boss->endSkill();
    heroine().x = -2000.0f; // out of its way
    heroine().y = 80.5f;
    harness.step(1);
    EXPECT_GT(rock->floorNormalY, Enemy::groundNormal);
    EXPECT_LT(rock->y, 20.0f);
    // It slides back towards the caster's side, 6 px per frame.
    EXPECT_EQ(rock->band(), (WorldRect{rock->x + 6.0f - 90.0f, rock->y, 180.0f, 120.0f}));

    // Enters the heroine by hand as already hit. She stands far away, so the rock can't add her
    // again, and an empty history means that the rock cleared it and could hit her once more.
    rock->attackRect->getCollisionHistory()->add(scene().getPlayer());
    // One step was taken before, so ten more make frame 11, the last one that keeps the history.
    harness.step(10); // frame 11
    EXPECT_FALSE(rock->attackRect->getCollisionHistory()->empty());
    harness.step(1); // frame 12
    EXPECT_TRUE(rock->attackRect->getCollisionHistory()->empty());

    // Level 10 is the lowest that breaks the rock, and 9 is the nearest that doesn't. The weaker
    // blow goes first because the rock has to survive it for the second round.
    for (int level : {9, 10}) {
        AttackSpec blow = testBlow(10);
        blow.level = level;
        auto attacker = vx::makeShared<TestAttacker>(scene(), *rock, blow, 100);
        scene().addShot(attacker);
        harness.step(1);
        EXPECT_EQ(rock->intact, level < 10) << level;
        // Retires this attacker, so that the next round tests its own blow and not a leftover one.
        attacker->alive = false;
    }
    // The breaking hit only clears intact; the rock is gone one step later.
    harness.step(1);
    EXPECT_FALSE(rock->alive);
}

TEST_F(AlrauneTest, RockOnAHeroineShakesAndBurns) {
    auto boss = spawn<Alraune>(400.0f, 53.0f);
    // The rock is built directly beside the heroine, without a cast, so a few steps are enough for
    // it to touch her.
    auto rock =
        vx::makeShared<GroundStrike>(scene(), *boss, heroine().x + 40.0f, heroine().y, scene().activeLayer);
    const DefenceRect other(boss.get(), RectKind::enemy, WorldRect{}, 0);
    // A box of the enemy kind must not set off the burning sound; only the hit on the heroine
    // below may.
    rock->attackRect->onHit(other);
    EXPECT_EQ(plays("fire01"), 0);
    scene().addShot(rock);
    const int hp = heroine().hp;
    harness.step(6);
    EXPECT_LT(heroine().hp, hp);
    EXPECT_EQ(plays("fire01"), 1);
}

TEST_F(AlrauneTest, FirstDefeatKillsTheTentaclesFadesTheMusicAndStartsTheEvent) {
    auto& sound = vx::game::SoundManager::instance();
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    summon(*boss);
    // Copied because the next summoning overwrites last; the shared pointers also keep both
    // tentacles readable after their death.
    auto first = last;
    summon(*boss);
    auto second = last;
    boss->endSkill();
    const int orbs = manaOrbs();
    // Taken before the defeat, since a fade of 60 frames is expected only if music was playing at
    // that moment.
    const bool playing = sound.bgmPlayer().getState() == vx::game::SoundPlayer::playing;
    // Exactly zero, so no damage beyond her health adds to the orbs counted below.
    boss->hp = 0;
    boss->update();
    EXPECT_FALSE(boss->alive);
    EXPECT_FALSE(first->alive);
    EXPECT_FALSE(second->alive);
    EXPECT_EQ(manaOrbs() - orbs, 1 + 1 + 49); // 599 without overkill; the tentacles drop nothing
    EXPECT_TRUE(scene().progressFlags.test(1));
    // The event must be waiting right after the one update that noticed the defeat, with its full
    // delay of 180 still ahead.
    const DelayedEvent* event = delayedEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->eventId, 9);
    EXPECT_EQ(event->delay, 180);
    EXPECT_EQ(sound.fadeFrames, playing ? 60 : 0);
}

TEST_F(AlrauneTest, LaterDefeatsTakeThePartyHomeWithoutAnEvent) {
    auto& sound = vx::game::SoundManager::instance();
    // The sound manager is shared by the whole process, so music and a fade left by another test
    // are cleared before the check for no fade.
    sound.bgmPlayer().stop();
    sound.fadeFrames = 0;
    // Flag 1 is what a first defeat leaves set; setting it beforehand makes this one a later
    // defeat.
    scene().progressFlags.set(1);
    auto boss = spawn<Alraune>(150.0f, 53.0f);
    boss->hp = -10;
    boss->update();
    EXPECT_EQ(delayedEvent(), nullptr);
    EXPECT_EQ(sound.fadeFrames, 0); // no music, no fade
    // Makes sure the party isn't at stage 0 yet, or the last check would pass without any change
    // of stage.
    EXPECT_NE(scene().stageId, 0);
    harness.run(215); // 180 frames of play, then the fade to black and the change
    EXPECT_EQ(scene().stageId, 0);
}

} // namespace
} // namespace tesk::test
