#pragma once
// Dummies for enemy tests: an enemy that stands where it is put and records its decisions,
// activations and defeats, and a player-side attacker that strikes one character at a rhythm.
#include "game/enemies/Enemy.h"
#include "game/scene/AttackRect.h"
#include "game/scene/Shot.h"

#include <cstdint>
#include <functional>

namespace tesk::test {

// 100 x 100, kind 5, radius 300 unless set; it takes no action of its own: decide runs onDecide.
class StandingEnemy final : public Enemy {
public:
    StandingEnemy(GameScene& scene, float x, float y, std::int32_t layer, std::int32_t hp = 300);

    std::int32_t getKind() const override { return 5; }
    float getActivationRadius() const override { return radius; }
    void onActivate() override { ++activations; }
    void decide() override;
    void draw(vx::game::Graphics3D&) override {}

    float radius = 300.0f;
    std::int32_t activations = 0;
    std::int32_t decisions = 0;
    std::int32_t defeats = 0;
    std::function<void(StandingEnemy&)> onDecide;

private:
    void defeatSteps() override {
        ++defeats;
        showDefeat();
    }
};

// A heroine-side attack on the target's body box every period frames while armed.
class TestAttacker final : public Shot {
public:
    TestAttacker(GameScene& scene, Character& target, AttackSpec spec, std::int32_t period);

    void update() override {}
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    Character* target; // borrowed: outlives the attacker in the tests
    vx::SharedPtr<AttackRect> attack;
    std::int32_t period;
    std::int32_t counter = 0;
    bool armed = true;
    std::int32_t hits = 0;
};

// A combo-like blow: stagger, the power at full rate, level 20.
AttackSpec testBlow(std::int32_t power);

} // namespace tesk::test
