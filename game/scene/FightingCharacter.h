#pragma once
// A character that fights: hit points and the hit reactions (combo damage rate, hit-stun,
// knock-back, launch, one wall bounce, knock-down, armour). Base of the heroines, the enemies and
// the downed-heroine body; their defence callbacks pass the attack to receiveAttack.
#include "game/scene/Character.h"

#include <cstdint>

namespace tesk {

class AttackRect;

class FightingCharacter : public Character {
public:
    // Reaction types of setHitReaction.
    static constexpr std::uint8_t noReaction = 0;
    static constexpr std::uint8_t stagger = 1;
    static constexpr std::uint8_t launch = 2;
    static constexpr std::uint8_t launchWithBounce = 3;
    static constexpr std::uint8_t bind = 4;
    // Armour from this value on is never reduced.
    static constexpr std::int32_t unbreakableArmour = 100000000;

    FightingCharacter(GameScene& scene, std::int32_t layer, std::int32_t maxHp)
        : Character(scene, layer), hp(maxHp), maxHp(maxHp) {}

    // Combo record, wall bounce, stun end, ledge guard, landing, knock-down and armour around
    // Character::step.
    void step() override;
    // hp -= damage and the combo's damage and hits; heroines and enemies add their bookkeeping.
    virtual void applyDamage(std::int32_t damage);

    // Armour first, then damage at the combo rate and the reaction.
    void receiveAttack(const AttackRect& attack);
    void setHitReaction(std::uint8_t type, std::int32_t stun, std::int32_t combo, float kx, float ky);
    // Takes the amount from extraArmour, the rest from armour.
    void absorbArmour(std::int32_t amount);
    // One point every 20 frames from 80 frames out of combo, up to armourMax; none at hp <= 0.
    void regenerateArmour();
    void endComboIfIdle();
    bool isBlownAwayInCombo() const { return comboTimer >= 0 && reactionType == launch; }
    bool isBlownAwayWithTimer() const { return isBlownAwayInCombo() && groundFrames > 0; }
    // A stunned character shakes toward its knock-back on two frames of four.
    void drawSpriteShaking(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                           bool flip, float dx, float dy) const;
    // Back on her feet after being down: hp 1 (maxHp when that is below 1), the combo record and
    // the stun, down and invulnerable frames cleared; the combo damage stays.
    void reviveFromDown();
    bool isDown() const { return hp <= 0; }

    // Hit points; hp may go below 0.
    std::int32_t hp;
    std::int32_t maxHp;
    // A second gauge this class only initialises (the heroines use it).
    std::int32_t gaugeMax = 100;
    std::int32_t gauge = 100;
    std::int32_t gaugeSixtieths = 0;

    // The running combo.
    std::int32_t comboHits = 0;
    std::int32_t comboDamage = 0;
    std::int32_t comboRate = 100; // percent of the next hit's damage
    std::int32_t comboTimer = -1; // -1 no combo, 0 waiting for its end, > 0 frames left
    bool hitThisFrame = false;

    // Reaction timers.
    std::int32_t stunFrames = 0;
    std::int32_t groundFrames = 0; // frames a launched character has lain on the ground
    std::int32_t downFrames = 0;
    std::int32_t invulnerableFrames = 0;
    float knockX = 0.0f; // knock-back velocity when the stun ends
    float knockY = 0.0f;
    std::uint8_t reactionType = noReaction;

    // Armour.
    std::int32_t armour = 0;
    std::int32_t extraArmour = 0; // spent before armour
    std::int32_t armourMax = 0;
    std::int32_t framesOutOfCombo = 0;

    // Wall bounce and landing.
    float prevVx = 0.0f; // velocity at the end of the previous step
    float prevVy = 0.0f;
    bool defeatedDown = false; // the knock-down at hp <= 0 has happened
    std::int32_t bouncesLeft = 0;
    bool mayBounce = true;
    bool knockDownOnLanding = true;

private:
    bool wallBounceApplies() const;
    // False when the last move kept three quarters or more of the velocity's energy.
    bool bounceOffWall();
    void endStun();
    void countCombo();
    void land();
    void showHitEffect(std::int32_t effect) const;
};

} // namespace tesk
