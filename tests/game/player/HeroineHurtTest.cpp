/*
 * Puts Sera under enemy hits, grabs and bind attacks in a running scene and checks what each costs
 * her. A test adds an attacker or a binder to the scene and steps the harness, so that the scene's
 * own update and hit pass act on her, then reads her fields, the scene's gauge, flash and body
 * count, and the recorded voices and sounds. The recorders keep collecting, so a test that judges
 * one moment empties them just before it.
 */
#include "game/player/PlayerDashJump.h"
#include "game/player/PlayerVoices.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/HitManager.h"
#include "platform/sys/Utf.h"
#include "tests/game/player/HeroineFixture.h"
#include "tests/support/game/EnemyAttacker.h"
#include "tests/support/game/HitProbe.h"
#include "tests/support/game/TestBinder.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tesk::test {
namespace {

using D = HitManager::Defences;

// Sera's voice id of a recorded path, -1 when none.
int seraVoiceId(const std::string& path) {
    // The index in the table is the voice id. An entry may have no path, so the null check has to
    // come before the conversion to UTF-8.
    const auto table = seraVoices();
    for (std::size_t id = 0; id < table.size(); ++id) {
        if (table[id].path != nullptr && platform::toUtf8(table[id].path) == path) {
            return static_cast<int>(id);
        }
    }
    return -1;
}

class HeroineHurtTest : public HeroineTest {
protected:
    // An enemy attack on her whole body in the next hit pass.
    vx::SharedPtr<EnemyAttacker> attack(std::uint8_t kind, std::uint8_t reaction, std::int32_t power = 100) {
        const AttackSpec spec{reaction, power, 0, 0, 100, 0, 0, 30, 6.0f, 4.0f};
        auto attacker = vx::makeShared<EnemyAttacker>(scene(), kind, spec, heroine().layer);
        scene().addEnemy(attacker);
        // The rectangle is taken from her position at the call, so the next step has to follow
        // before she moves away. It spans x - 40 to x + 40 and y - 90 to y + 90, which covers her
        // 64 by 160 body with 8 to spare at the sides and 10 above and below.
        attacker->strike({heroine().x - 40.0f, heroine().y - 90.0f, 80.0f, 180.0f});
        return attacker;
    }
};

TEST_F(HeroineHurtTest, EnemyHitsTakeHpFillTheExGaugeAndCallOutByWeight) {
    struct Row {
        std::uint8_t reaction;
        std::int32_t hp;
        int firstVoice;
        const char* why;
    };
    // Each row expects one of three neighbouring voices: 8 to 10 for light, 11 to 13 for launched,
    // 14 to 16 for heavy. At 300 of 1000 HP a light hit already calls out like a heavy one.
    for (const Row& row : {Row{1, 1000, 8, "light"}, Row{2, 1000, 11, "launched"}, Row{3, 1000, 14, "heavy"},
                           Row{1, 300, 14, "light at 30 % HP"}}) {
        SCOPED_TRACE(row.why);
        // Without these resets a row would start with the HP loss, hit count, invulnerability or
        // gauge of the row before.
        heroine().equipment = {};
        heroine().hp = row.hp;
        heroine().comboTimer = -1;
        heroine().comboHits = 0;
        heroine().invulnerableFrames = 0;
        scene().exGauge = 0;
        harness.step(1);
        voices.requests.clear();
        auto attacker = attack(RectKind::enemy, row.reaction);
        harness.step(1);
        ASSERT_EQ(attacker->struck.size(), 1u);
        EXPECT_EQ(heroine().hp, row.hp - 100);
        // The gauge gains 100 for each point of damage: 100 * 100.
        EXPECT_EQ(scene().exGauge, 10000);
        EXPECT_TRUE(heroine().comboed());
        EXPECT_EQ(heroine().action, nullptr);
        ASSERT_EQ(voices.requests.size(), 1u);
        const int id = seraVoiceId(voices.requests[0].path);
        EXPECT_GE(id, row.firstVoice);
        EXPECT_LE(id, row.firstVoice + 2);
        EXPECT_FALSE(voices.requests[0].replaceEqual);
        harness.step(120); // the combo runs out
    }
}

TEST_F(HeroineHurtTest, AGrabHoldsHerStillWithoutDamageOrVoice) {
    heroine().vx = 5.0f;
    // The power is still the default 100, yet the bind reaction leaves her HP at 1000.
    attack(RectKind::enemy, FightingCharacter::bind);
    harness.step(1);
    EXPECT_EQ(heroine().hp, 1000);
    EXPECT_GE(heroine().comboTimer, 1);
    EXPECT_FLOAT_EQ(heroine().vx, 0.0f);
    EXPECT_EQ(heroine().stunFrames, 0);
    EXPECT_FALSE(heroine().bodyRect->active);
    EXPECT_TRUE(voices.requests.empty());
}

// Which player lists hold her body: standing in all three, dashing not in the evadable one,
// held only in the binders' one, and none after 30 hits of one combo.
TEST_F(HeroineHurtTest, HerBodyRectangleGoesToTheListsHerStateAllows) {
    harness.step(1);
    EXPECT_EQ(playerListsOf(scene(), heroine()), 0b111);
    EXPECT_EQ(defencesOf(scene(), D::player1, heroine()),
              (std::vector<WorldRect>{{heroine().x - 32.0f, heroine().y - 80.0f, 64.0f, 160.0f}}));

    heroine().setAction(vx::makeShared<PlayerDashJump>(heroine(), false), -1);
    harness.keys.hold(GameKey::Right, now(), now() + 3);
    harness.step(1);
    // Bit 1 stands for the evadable list, so the dash turns 0b111 into 0b101; the evadable attack
    // then misses and the plain one hits.
    EXPECT_EQ(playerListsOf(scene(), heroine()), 0b101);
    auto evadable = attack(RectKind::enemyEvadable, 1);
    harness.step(1);
    EXPECT_TRUE(evadable->struck.empty());
    auto plain = attack(RectKind::enemy, 1);
    harness.step(1);
    EXPECT_EQ(plain->struck.size(), 1u);
    harness.step(120);

    auto binder = vx::makeShared<TestBinder>(scene());
    scene().addEnemy(binder);
    binder->grab(heroine());
    harness.step(1);
    EXPECT_EQ(playerListsOf(scene(), heroine()), 0b100);
    binder->letGo();
    harness.step(120);

    // The timer has to be running, or the 30 hits would not belong to an open combo.
    heroine().comboTimer = 60;
    heroine().comboHits = 30;
    harness.step(1);
    EXPECT_EQ(playerListsOf(scene(), heroine()), 0);
}

TEST_F(HeroineHurtTest, BinderDrainsSpThenBreaksItAndTakesHpWithoutReduction) {
    heroine().equipment = {Item::heavy};
    heroine().gauge = 30;
    auto binder = vx::makeShared<TestBinder>(scene());
    scene().addEnemy(binder);
    binder->onHold = [](TestBinder& self, PlayerCharacter& held) {
        const int frame = self.heldFrames;
        // Held frames 1 to 4 drain 10 each, so 30 SP ends at -10. The break comes after the drain
        // of frame 4, and the damage waits for frame 5, which the single step further down runs.
        if (frame <= 4) {
            held.drainSp(10);
        }
        if (frame == 4) {
            held.breakSp();
        }
        if (frame == 5) {
            held.applyBindDamage(50);
        }
    };
    heroine().keptSpellKind = 1;
    binder->grab(heroine());
    harness.step(4);
    EXPECT_EQ(heroine().gauge, -10); // a drain may take her below 0
    EXPECT_TRUE(heroine().hurtThisFrame);
    EXPECT_EQ(heroine().keptSpellKind, PlayerCharacter::noKeptSpell);
    EXPECT_EQ(scene().flash.duration, 30);
    EXPECT_EQ(scene().flash.color.value, 0xFFDFBFBFu);
    EXPECT_GE(scene().shake.frames, 19);
    const int id = seraVoiceId(voices.requests.back().path);
    EXPECT_GE(id, 23);
    EXPECT_LE(id, 25);
    // Emptied so that the gauge shows the bind damage alone: 50 * 100 = 5000.
    scene().exGauge = 0;
    harness.step(1);
    EXPECT_EQ(heroine().hp, 950); // item 12 does not soften it
    EXPECT_EQ(scene().exGauge, 5000);
    EXPECT_TRUE(heroine().isBound());
}

TEST_F(HeroineHurtTest, StruggleCountsOnlyAfterThirtyHeldFramesAndThrowsHerClear) {
    auto binder = vx::makeShared<TestBinder>(scene());
    scene().addEnemy(binder);
    binder->grab(heroine());
    heroine().escapeFactor = 40;
    harness.step(1);
    auto& sound = GameWorld::instance().sound;
    for (int i = 0; i < 30; ++i) {
        // Two keys take turns so that each step brings a new press. One step before the loop and
        // 30 in it make 31 held frames, and none of these presses adds progress.
        harness.keys.press(i % 2 == 0 ? GameKey::Left : GameKey::Up, now());
        harness.step(1);
    }
    EXPECT_EQ(heroine().struggleProgress, 0);
    EXPECT_EQ(heroine().boundFrames, 31);
    sound.played.clear();
    int presses = 0;
    while (heroine().isBound() && presses < 40) {
        harness.keys.press(presses % 2 == 0 ? GameKey::Attack : GameKey::Jump, now());
        harness.step(1);
        ++presses;
    }
    // Gains 1, 2, 3 ... while pressing every frame: 1 + ... + 9 = 45 >= 40.
    EXPECT_EQ(presses, 9);
    EXPECT_FALSE(heroine().isBound());
    EXPECT_EQ(heroine().exhausted, 0); // she still had SP
    EXPECT_EQ(heroine().reactionType, FightingCharacter::launch);
    EXPECT_FLOAT_EQ(heroine().knockX, -16.0f); // thrown backward from facing right
    EXPECT_TRUE(heroine().thrownFromBind);
    const auto files = sound.takeFiles();
    EXPECT_NE(std::find_if(files.begin(), files.end(),
                           [](const std::string& f) { return f.find("hit_p04") != std::string::npos; }),
              files.end());
}

TEST_F(HeroineHurtTest, AHeldHeroineAtZeroHpIsLetGoWhileHerPartnerStands) {
    auto binder = vx::makeShared<TestBinder>(scene());
    scene().addEnemy(binder);
    binder->grab(heroine());
    harness.step(5);
    // Kept as a pointer because heroine() returns whoever is current, which is Saki after the
    // takeover.
    PlayerCharacter* sera = &heroine();
    sera->hp = 0;
    harness.step(1);
    EXPECT_FALSE(sera->isBound());
    // Thrown clear, she goes down once the throw's combo is over, and Saki takes over.
    for (int i = 0; i < 120 && &heroine() == sera; ++i) {
        harness.step(1);
    }
    EXPECT_NE(&heroine(), sera);
    EXPECT_EQ(scene().deadEffects().size(), 1u);
}

} // namespace
} // namespace tesk::test
