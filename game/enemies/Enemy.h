#pragma once
// Base of every enemy: one skill at a time, a body hurt box, activation by distance to the
// current heroine, damage intake with the EX gauge, defeat rewards and the off-layer tint.
// update is the shared frame skeleton; a concrete enemy supplies its decision, its rewards and
// its numbers.
#include "game/scene/AttackRect.h"
#include "game/scene/FightingCharacter.h"
#include "game/scene/LocalRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vx::game {
class AnimationImage;
class Graphics3D;
class Image;
} // namespace vx::game

namespace tesk {

class AttackRect;
class DefenceRect;
class EnemySkill;

// Kind numbers read by the grab attacks.
namespace EnemyKind {
inline constexpr std::int32_t greenSlime = 1;
inline constexpr std::int32_t redSlime = 2;
inline constexpr std::int32_t bird = 3;
inline constexpr std::int32_t worm = 4;
inline constexpr std::int32_t bat = 7;
inline constexpr std::int32_t slug = 8;
inline constexpr std::int32_t boss = 9;
} // namespace EnemyKind

// What an attack's hit on a heroine's body does to its enemy; zero hit-stop, shake frames or
// recoil skip that step.
struct HitRecipe {
    std::int32_t se;
    float volume;
    std::int32_t effect;
    std::int32_t hitStop;
    std::int32_t shakeFrames;
    float shakeAmplitude;
    float recoil; // speed away from the facing
};

class Enemy : public FightingCharacter {
public:
    static constexpr float groundNormal = 0.88f;        // floor normal y above this stands on ground
    static constexpr std::int32_t wakeLayerFrames = 60; // no activation until the layer is older
    static constexpr std::int32_t layerCounterMax = 20;

    Enemy(GameScene& scene, std::int32_t layer, std::int32_t maxHp);
    ~Enemy() override;

    void draw(vx::game::Graphics3D& graphics) override;
    // Drops the skills replaced last frame, then the fighting character's step.
    void step() override;
    // Defeat, the floating combo end, walk input and friction, the skill or the decision, the
    // animations and the stun freeze. The bosses wrap it with their own combo and defeat rules.
    void update() override;
    // A running combo drops the skill; the skill's rectangles or the body box; the layer counters.
    void registerRects() override;

    virtual float getBodyWidth() const { return 100.0f; }
    virtual float getBodyHeight() const { return 100.0f; }
    virtual std::int32_t getKind() const = 0;
    virtual void onActivate() {}
    virtual void endSkill();
    virtual void updateActivation();
    virtual float getActivationRadius() const { return 0.0f; }

    // The replaced skill lives until the next step, so a skill may replace itself.
    void setSkill(vx::SharedPtr<EnemySkill> next);
    void registerBodyRects();
    // Only on the active layer and without invulnerable frames.
    void registerDefenceRect(const vx::SharedPtr<DefenceRect>& rect);
    void onAttacked(const AttackRect& attack);
    void dropMana(std::int32_t amount);
    void dropItem(std::int32_t itemId, std::int32_t percent);
    std::uint32_t getTintColour() const;
    using Character::drawSprite;
    // Shaken while stunned, flipped by the facing.
    void drawSprite(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image) const;
    vx::SharedPtr<vx::game::Image> getPortrait() const { return portrait; }

    // The body box grown by margin on every side.
    WorldRect bodyBox(float margin = 0.0f) const;
    bool onGround() const { return floorNormalY > groundNormal; }
    bool inCombo() const { return comboTimer >= 0; }
    // The current heroine's x minus the enemy's.
    float heroineDx() const;
    // A common effect at the point in an effect object on the enemy's layer.
    void addEffect(std::int32_t effect, float px, float py, bool mirror) const;

    // The sound, the effect at the attack rectangle's centre mirrored by the facing, then
    // hit-stop, shake and recoil.
    void landHit(const AttackRect& attack, const HitRecipe& recipe);

    vx::SharedPtr<DefenceRect> bodyRect;
    vx::SharedPtr<EnemySkill> skill;
    // Skills replaced during this step, kept alive until the next; room for a few is made at
    // construction, so a steady frame does not allocate.
    std::vector<vx::SharedPtr<EnemySkill>> retiredSkills;
    vx::SharedPtr<vx::game::Image> portrait;
    bool active = false;
    std::int32_t offLayerDim = 0;
    std::int32_t offLayerFade = 0;

    // The choice of a new skill without one, on the ground (or anywhere for a floater) and
    // outside a combo, after updateActivation.
    virtual void decide() = 0;

protected:
    // The body box as hurt box, calling onAttacked; then the character box of the body size.
    void makeBodyRect(float px, float py);
    // What a defeat gives and shows, in the order of the kind: its mana and items, showDefeat and
    // a boss's own steps.
    virtual void defeatSteps() = 0;
    // The swap charge, the vanishing effect and the crash of a defeat.
    void showDefeat();
    // The animations of the frame.
    virtual void advanceAnimations() {}

    // The idle choice of the wanderers: 0 right, 1 left, 2 wait, never two waits in a row.
    std::int32_t chooseIdle(std::int32_t& lastIdleChoice);
    // Near the heroine: true in the frame the countdown runs out; a spent countdown restarts at
    // 1..33 frames.
    bool attackDue(std::int32_t& attackCountdown);
    // speed towards the current heroine.
    float towardHeroine(float speed) const { return heroineDx() >= 0.0f ? speed : -speed; }
    // The tinted draw: the skill's drawing, then the hurt cell while stunned (shaken) or in a
    // combo, else the idle image when there is one. A skill that draws the whole body skips it.
    void drawBody(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& hurt,
                  const vx::SharedPtr<vx::game::Image>& idle, bool skillDrawsBody);

    // Flyers: no gravity outside a combo, and a combo resting at 0 ends at once.
    bool floats = false;
    // Crawlers that slide without ground friction while a combo runs.
    bool slidesInCombo = false;

private:
    void defeat();
    void countLayerFrames();
};

// The cell of a sheet at (x, y).
struct SheetCell {
    std::int32_t x;
    std::int32_t y;
};
vx::SharedPtr<vx::game::Image> cellImage(const vx::SharedPtr<vx::game::Image>& sheet, SheetCell cell,
                                         std::uint32_t size);
// The cells in order, each shown frames game frames, looping back to the first.
vx::SharedPtr<vx::game::AnimationImage> cellAnimation(const vx::SharedPtr<vx::game::Image>& sheet,
                                                      std::initializer_list<SheetCell> cells,
                                                      std::uint32_t size, std::int32_t frames);

// The attack row with its knock-back x mirrored when the owner faces left.
AttackSpec facingSpec(AttackSpec spec, const Character& owner);
// An enemy-side attack of the row in the owner's facing, its rectangle set before each
// registration, with a new hit memory.
vx::SharedPtr<AttackRect> makeEnemyAttack(Enemy& owner, const AttackSpec& spec,
                                          std::function<void(const DefenceRect&)> onHit);

// One weighted entry of randomChoice.
struct WeightedAction {
    std::int32_t weight;
    std::function<void()> action;
};

// Runs the first entry whose running weight sum exceeds a uniform integer below the total;
// a weight of 0 is never chosen. Nothing runs when the total is 0.
void randomChoice(GameScene& scene, std::initializer_list<WeightedAction> entries);

} // namespace tesk
