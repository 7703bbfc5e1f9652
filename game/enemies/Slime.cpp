/*
 * Drives both slimes from one template, with a table row supplying what differs: pictures, mana,
 * item chance and attack odds. decide picks a skill from the heroine's distance, and that skill
 * then moves the slime by its own frame counter. In the leaps, update advances the counter and
 * sets velocities, and registerRects reads the same counter to tell when the body also hurts. Hits
 * come back through the callback given to the attack rectangle. While a Binding is the current
 * skill, it draws the pair and Slime::draw withholds the slime's own animation.
 */
#include "game/enemies/Slime.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/AnimationImage.h"

#include <cmath>

namespace tesk {
namespace {

// The order must match SlimeImage, since the position is the slot number. The nullptr entries keep
// the later slots in place.
constexpr const char16_t* imageFiles[] = {
    u"data/enemy/slime/slime_new_beta.png",
    nullptr,
    u"data/enemy/slime/PR.png",
    u"data/enemy/slime/red_slime.png",
    u"data/enemy/slime/red_sera.png",
    u"data/enemy/slime/red_saki.png",
    nullptr,
    u"data/enemy/slime/PR2.png",
};
// In the order of SlimeSE.
constexpr const char16_t* soundFiles[] = {u"data/se/match/buble01_slow.wav", u"data/se/match/hit81.wav"};

constexpr std::int32_t hitPoints = 300;
constexpr float bodySize = 105.0f;
constexpr float activationRadius = 400.0f;
constexpr std::uint32_t cellSize = 128;
constexpr std::int32_t animationFrames = 6;
constexpr SheetCell hitCell{384, 128};
constexpr std::int32_t dropItemId = 12;

constexpr float walkRange = 200.0f; // farther: hop towards her
constexpr std::int32_t approachFrames = 60;
constexpr float approachSpeed = 4.0f;
constexpr std::int32_t idleWalkFrames = 60;
constexpr float idleSpeed = 3.0f;
constexpr std::int32_t idleWaitFrames = 120;

enum class Attack { tackle, tryBind, tackle2 };
struct AttackOdds {
    Attack first;
    std::int32_t firstWeight;
    Attack second;
    std::int32_t secondWeight; // 0: the first always, without a draw
};

// What sets one slime apart from the other. The position in rows is the template argument N, so
// reordering the rows swaps the slimes.
struct SlimeRow {
    std::int32_t kind;
    std::int32_t sheet;
    std::int32_t portrait;
    std::int32_t mana;
    std::int32_t itemPercent;
    // The weights are shares of their sum: 6 and 2 make the red slime try a grab three times in
    // four.
    AttackOdds healthy;
    AttackOdds weak; // below 30 % of the hit points
};

constexpr SlimeRow rows[] = {
    {EnemyKind::greenSlime,
     SlimeImage::greenSheet,
     SlimeImage::greenPortrait,
     30,
     1,
     {Attack::tackle, 1, Attack::tackle, 0},
     {Attack::tackle, 1, Attack::tackle2, 1}},
    {EnemyKind::redSlime,
     SlimeImage::redSheet,
     SlimeImage::redPortrait,
     60,
     3,
     {Attack::tryBind, 6, Attack::tackle, 2},
     {Attack::tryBind, 1, Attack::tackle2, 1}},
};

// Attack rectangles: reaction, power, armour damage, rate drop, rate floor, level, stun, combo,
// knock-back facing right.
constexpr AttackSpec tackleSpec{1, 80, 5, 23, 10, 8, 7, 16, 16.0f, 12.0f};
// Differs from tackleSpec in the reaction alone.
constexpr AttackSpec tryBindSpec{4, 80, 5, 23, 10, 8, 7, 16, 16.0f, 12.0f};
constexpr AttackSpec tackle2Spec{3, 150, 5, 23, 10, 8, 12, 60, 32.0f, 12.0f};

// Leap frames.
constexpr std::int32_t crouchFirst = 3;
constexpr std::int32_t leapFrame = 15;
constexpr std::int32_t leapHurtLast = 24;
constexpr std::int32_t leapEnd = 85;
constexpr float crouchSpeed = 5.0f;
constexpr float leapVx = 24.0f;
constexpr float leapVy = 12.0f;

// Strong-leap frames.
constexpr std::int32_t aimLast = 6;
constexpr std::int32_t strongCrouchFirst = 7;
constexpr std::int32_t crouchLast = 14;
constexpr std::int32_t chargeFrame = 15;
constexpr std::int32_t dashFirst = 47;
constexpr std::int32_t dashLast = 51;
constexpr std::int32_t dashHurtLast = 56;
constexpr std::int32_t dashBrakeFrame = 57;
constexpr std::int32_t strongEnd = 112;
constexpr float dashVx = 32.0f;
constexpr float dashVy = 12.0f;
constexpr float brakeVx = 6.0f;
constexpr float brakeVy = 4.0f;

constexpr float attackStartVolume = 0.7f;
// With a body of 105 the attack box is 125 on each side.
constexpr float attackMargin = 10.0f; // the attack box is the body grown by this on every side

constexpr HitRecipe tackleHit{CommonSE::hitP04, 0.9f, CommonEffect::hit, 5, 4, 20.0f, 5.0f};
constexpr HitRecipe strongHit{CommonSE::don14, 0.6f, CommonEffect::smashHit, 10, 11, 33.0f, 5.0f};

constexpr BindingSpec bindingSpec{20, 5, 17, 200.0f};
constexpr SheetCell pairCells[] = {{0, 0}, {128, 0}, {0, 128}};
constexpr std::int32_t exhaustedTrembleFrames = 60;

template <int N>
constexpr const SlimeRow& row() {
    return rows[N];
}

float facingSign(const Enemy& enemy) {
    return enemy.facingLeft ? -1.0f : 1.0f;
}

// Away from the facing, and down.
void crouch(Enemy& slime) {
    slime.vx = -crouchSpeed * facingSign(slime);
    slime.vy = -crouchSpeed;
}

// The body has moved since the last pass, so the box is placed anew before each registration. Both
// parameters refer to the same rectangle.
void registerAttack(Enemy& slime, AttackRect& rect, const vx::SharedPtr<AttackRect>& shared) {
    rect.setRect(slime.bodyBox(attackMargin));
    slime.addAttackRect(shared);
}

vx::SharedPtr<EnemySkill> makeAttack(Enemy& slime, Attack attack) {
    switch (attack) {
    case Attack::tackle:
        return vx::makeShared<slime_skill::Tackle>(slime);
    case Attack::tryBind:
        return vx::makeShared<slime_skill::TryBind>(slime);
    case Attack::tackle2:
        return vx::makeShared<slime_skill::Tackle2>(slime);
    }
    // Reached only by a value outside the enumeration; the result is an empty pointer.
    return {};
}

} // namespace

SlimeResource::SlimeResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

// Each slime keeps a share of the resource set. While one lives, the calls to SlimeResource::get()
// in the skills find that same set instead of loading it again.
template <int N>
Slime<N>::Slime(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(SlimeResource::get()) {
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    portrait = resource->getImage(row<N>().portrait);
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(row<N>().sheet);
    // After the first cell the sequence runs up the row and back down.
    animation = cellAnimation(
        sheet, {{384, 256}, {0, 384}, {128, 384}, {256, 384}, {384, 384}, {256, 384}, {128, 384}, {0, 384}},
        cellSize, animationFrames);
    hitImage = cellImage(sheet, hitCell, cellSize);
}

template <int N>
void Slime<N>::draw(vx::game::Graphics3D& graphics) {
    // The hold's own picture already contains the slime, so its animation is withheld to avoid
    // showing it twice. With no skill set, the cast of a null pointer simply gives null.
    const bool holding = dynamic_cast<slime_skill::Binding*>(skill.get()) != nullptr;
    drawBody(graphics, hitImage, holding ? nullptr : animation, false);
}

template <int N>
float Slime<N>::getBodyWidth() const {
    return bodySize;
}

template <int N>
float Slime<N>::getBodyHeight() const {
    return bodySize;
}

template <int N>
std::int32_t Slime<N>::getKind() const {
    return row<N>().kind;
}

template <int N>
float Slime<N>::getActivationRadius() const {
    return activationRadius;
}

// Out of activation it strolls or waits. Otherwise the horizontal distance decides: at 200 or more
// it hops towards her, and closer it turns to face her. Until attackDue agrees, no skill is set
// there and the slime just keeps facing her.
template <int N>
void Slime<N>::decide() {
    if (!active) {
        const std::int32_t choice = chooseIdle(lastIdleChoice);
        if (choice == 2) {
            setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        } else {
            setSkill(vx::makeShared<Walk>(*this, choice == 0 ? idleSpeed : -idleSpeed, idleWalkFrames));
        }
        return;
    }
    const float dx = heroineDx();
    if (std::abs(dx) >= walkRange) {
        setSkill(vx::makeShared<slime_skill::SlimeWalk>(*this, approachFrames, towardHeroine(approachSpeed)));
        return;
    }
    facingLeft = dx < 0.0f;
    if (attackDue(attackCountdown)) {
        attack();
    }
}

template <int N>
void Slime<N>::attack() {
    // Whole-number form of hp / maxHp < 0.3. With a maximum of 300, 90 points still count as
    // healthy (900 < 900 is false) and 89 as weak.
    const AttackOdds& odds = hp * 10 < maxHp * 3 ? row<N>().weak : row<N>().healthy;
    if (odds.secondWeight == 0) {
        setSkill(makeAttack(*this, odds.first));
        return;
    }
    randomChoice(*scene, {{odds.firstWeight, [&] { setSkill(makeAttack(*this, odds.first)); }},
                          {odds.secondWeight, [&] { setSkill(makeAttack(*this, odds.second)); }}});
}

// Both slimes drop the same item; the mana and the item's chance come from the row.
template <int N>
void Slime<N>::defeatSteps() {
    showDefeat();
    dropMana(row<N>().mana);
    dropItem(dropItemId, row<N>().itemPercent);
}

template <int N>
void Slime<N>::advanceAnimations() {
    animation->advance();
}

// The member templates are defined in this file, so each slime the header declares extern must be
// instantiated here. A further slime needs its row, its line here and its line in the header.
template class Slime<0>;
template class Slime<1>;

namespace slime_skill {

Leap::Leap(Enemy& owner, const AttackSpec& spec, AttackRect::Callback onHit)
    : EnemySkill(owner), attackRect(makeEnemyAttack(owner, spec, std::move(onHit))) {
    playSE(CommonSE::swing29, attackStartVolume);
}

// Frames 3 to 14 back away from the heroine at speed 5. Frame 15 sets the leap velocity once and
// leaves the flight to the slime's normal movement. The remaining frames up to 85 are a recovery
// without an attack box.
void Leap::update() {
    ++frame;
    Enemy& slime = *owner;
    if (frame >= crouchFirst && frame <= crouchLast) {
        crouch(slime);
    }
    if (frame == leapFrame) {
        slime.vx = leapVx * facingSign(slime);
        slime.vy = leapVy;
        SlimeResource::get()->play(SlimeSE::leap);
    }
    if (frame >= leapEnd) {
        slime.endSkill();
    }
}

void Leap::registerRects() {
    owner->registerBodyRects();
    // The ground test ends the threat early when the slime lands before frame 24.
    if (frame >= leapFrame && frame <= leapHurtLast && !owner->onGround()) {
        registerAttack(*owner, *attackRect, attackRect);
    }
}

// The lambda is made before the Leap base exists, so it may capture this but must not run until
// construction is over. It reads attackRect at the moment of the hit.
Tackle::Tackle(Enemy& owner)
    : Leap(owner, tackleSpec, [&owner, this](const DefenceRect& rect) {
          if (rect.kind == RectKind::player) {
              owner.landHit(*attackRect, tackleHit);
          }
      }) {}

// Takes its callback from grabStart, with Binding as the hold to begin, instead of landing an
// ordinary hit.
TryBind::TryBind(Enemy& owner) : Leap(owner, tryBindSpec, grabStart<Binding>(owner)) {}

// The callback reads attackRect, the very member this call is initialising, so it must not run
// before the constructor is done.
Tackle2::Tackle2(Enemy& owner)
    : EnemySkill(owner),
      attackRect(makeEnemyAttack(owner, tackle2Spec, [&owner, this](const DefenceRect& rect) {
          if (rect.kind != RectKind::player) {
              return;
          }
          SlimeResource::get()->play(SlimeSE::strongHit);
          owner.landHit(*attackRect, strongHit);
          owner.addEffect(CommonEffect::hitNormal, attackRect->x + attackRect->w / 2.0f,
                          attackRect->y + attackRect->h / 2.0f, owner.facingLeft);
      })) {}

void Tackle2::update() {
    ++frame;
    Enemy& slime = *owner;
    // Through frame 6 the slime still turns with the heroine. The rectangle was built with an
    // earlier facing, so its knock-back is mirrored again each time; otherwise a turn would leave
    // it pushing her the wrong way. From frame 7 the direction is fixed, which gives her time to
    // get behind it.
    if (frame <= aimLast) {
        slime.facingLeft = slime.heroineDx() < 0.0f;
        attackRect->knockX = facingSpec(tackle2Spec, slime).knockX;
    }
    if (frame >= strongCrouchFirst && frame <= crouchLast) {
        crouch(slime);
    }
    if (frame == chargeFrame) {
        slime.addEffect(CommonEffect::chargeNormal, slime.x, slime.y, slime.facingLeft);
    }
    if (frame == dashFirst) {
        SlimeResource::get()->play(SlimeSE::leap);
        playSE(CommonSE::swing12, 1.0f);
        slime.addEffect(CommonEffect::dash, slime.x, slime.y, slime.facingLeft);
    }
    // The dash velocity is set anew in each of five frames, so nothing slows it until frame 52.
    // Frame 57 replaces what is left with a slow drift, just after the last frame that can hurt.
    if (frame >= dashFirst && frame <= dashLast) {
        slime.vx = dashVx * facingSign(slime);
        slime.vy = dashVy;
    }
    if (frame == dashBrakeFrame) {
        slime.vx = brakeVx * facingSign(slime);
        slime.vy = brakeVy;
    }
    if (frame >= strongEnd) {
        slime.endSkill();
    }
}

void Tackle2::registerRects() {
    owner->registerBodyRects();
    if (frame >= dashFirst && frame <= dashHurtLast && !owner->onGround()) {
        registerAttack(*owner, *attackRect, attackRect);
    }
}

// The signed speed was chosen when the walk was built, so the slime keeps its direction for the
// whole walk even if the heroine passes it.
void SlimeWalk::update() {
    surgeWalk(*owner, speed, count, duration, 3.0f, 1.0f);
    countDown(count, duration);
}

Binding::Binding(Enemy& owner, PlayerCharacter& heroine) : EnemyBinding(owner, heroine, bindingSpec) {}

// The sheets used here show the red slime, whichever slime is the owner. The table gives the grab
// to the red row alone; a green slime with that attack would change colour during the hold.
void Binding::draw(vx::game::Graphics3D& graphics) {
    if (!primary) {
        return;
    }
    const vx::SharedPtr<vx::game::Image> sheet =
        SlimeResource::get()->getImage(heroine->isSera ? SlimeImage::redSera : SlimeImage::redSaki);
    const std::int32_t b = heroine->boundFrames;
    // The tremble draws the cell twice: first shifted 2 px to the left for two frames and to the
    // right for two, then unshifted on top, so the shifted copy shows as a shaking edge.
    if (heroine->exhausted > 0 && heroine->boundFramesWithoutSp <= exhaustedTrembleFrames) {
        const vx::SharedPtr<vx::game::Image> cell = cellImage(sheet, pairCells[0], cellSize);
        owner->drawSpriteAt(graphics, cell, heroine->x + (b % 4 <= 1 ? -2.0f : 2.0f), heroine->y);
        owner->drawSpriteAt(graphics, cell, heroine->x, heroine->y);
        return;
    }
    // A cycle of 20 frames: 0 to 5 show the first cell, 6 to 12 the second, 13 to 19 the third.
    // For b = 33, m is 13 and the third cell is drawn.
    const std::int32_t m = b % 20;
    const SheetCell cell = m < 6 ? pairCells[0] : m <= 12 ? pairCells[1] : pairCells[2];
    owner->drawSpriteAt(graphics, cellImage(sheet, cell, cellSize), heroine->x, heroine->y);
}

} // namespace slime_skill

} // namespace tesk
