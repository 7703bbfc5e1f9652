/*
 * Chooses and starts the boss's skills and stages its defeat. decide turns the Mill to the heroine
 * and picks a range, whose method draws a weighted action and sets it through start, which also
 * remembers it for later choices. One countdown is shared by roaming, close and far fighting, so a
 * wait begun in one can run out in another. Once its hit points and the combo on it are spent,
 * update calls fall in place of the normal enemy step.
 */
#include "game/enemies/Mill.h"

#include "game/enemies/MillSkills.h"
#include "game/enemies/MillSpells.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/DivImage.h"
#include "engine/game/SoundManager.h"

#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/mill/mill1.png", u"data/enemy/mill/mill2.png",
                                          u"data/enemy/mill/mill_PR.png"};
constexpr const char16_t* soundFiles[] = {u"data/se/match/buble01_slow.wav", u"data/se/match/magic_chant.wav",
                                          u"data/se/match/cursor02.wav"};
constexpr const char16_t* effectFiles[] = {u"data/effect/spell_fire.efk",    u"data/effect/spell_ice.efk",
                                           u"data/effect/spell_thunder.efk", u"data/effect/act_fire.efk",
                                           u"data/effect/act_fire.efk",      u"data/effect/act_fire.efk"};

constexpr std::uint32_t cellWidth = 256;
constexpr std::uint32_t cellHeight = 128;
constexpr std::int32_t idleFrames = 6;
constexpr SheetCell hurtCell{512, 128};
constexpr std::int32_t mana = 30;
constexpr std::int32_t dropItemId = 12;
constexpr std::int32_t dropPercent = 1;
constexpr std::int32_t fallenInvulnerable = 10; // renewed every frame after the defeat

constexpr float closeRange = 200.0f;
constexpr float middleRange = 500.0f;
constexpr double specialBelow = 0.5; // share of its hit points under which a rush may lead to the special
constexpr std::int32_t backStepWeight = 1;
constexpr std::int32_t meleeWeight = 132;
constexpr std::int32_t meleeDelayMin = 26;
constexpr std::int32_t meleeDelayMax = 52;
constexpr std::int32_t delayMin = 1;
constexpr std::int32_t delayMax = 33;
// Middle band: a rush away, a rush towards, the fire spell; far: fire, thunder, a rush.
constexpr std::int32_t rushAwayWeight = 1;
constexpr std::int32_t rushTowardWeight = 3;
constexpr std::int32_t middleFireWeight = 4;
constexpr std::int32_t farFireWeight = 10;
constexpr std::int32_t farThunderWeight = 0;
constexpr std::int32_t farRushWeight = 2;

vx::SharedPtr<vx::game::Image> poseImage(const vx::SharedPtr<vx::game::Image>& sheet, SheetCell cell) {
    return vx::makeShared<vx::game::DivImage>(sheet, cell.x, cell.y, cellWidth, cellHeight);
}

} // namespace

MillResource::MillResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
    // The index is the MillEffect value, so effectFiles must keep the enum's order.
    for (std::int32_t i = 0; i < MillEffect::count; ++i) {
        loadEffect(i, effectFiles[i]);
    }
}

Mill::Mill(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(MillResource::get()) {
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(MillImage::sheet0);
    vx::game::AnimationImage::Frames strip;
    for (SheetCell cell : {SheetCell{0, 0}, SheetCell{256, 0}, SheetCell{512, 0}, SheetCell{768, 0}}) {
        strip.push_back({poseImage(sheet, cell), idleFrames});
    }
    idleAnimation = vx::makeShared<vx::game::AnimationImage>(std::move(strip), 0);
    hurtImage = poseImage(sheet, hurtCell);
    portrait = resource->getImage(MillImage::portrait);
}

Mill::~Mill() = default;

void Mill::update() {
    // Waits for the combo to run out, so a Mill at 0 hit points still gets its normal step until
    // then.
    if (comboTimer <= 0 && hp <= 0) {
        fall();
        return;
    }
    Enemy::update();
}

void Mill::fall() {
    // defeated is set at the end of fall, so the rewards and the ending event come in the first
    // call only.
    if (!defeated) {
        defeatSteps();
    }
    if (skill) {
        endSkill(); // nothing of a fallen boss may still attack
    }
    invulnerableFrames = fallenInvulnerable;
    defeated = true;
}

void Mill::defeatSteps() {
    dropMana(mana);
    showDefeat();
    dropItem(dropItemId, dropPercent);
    vx::game::SoundManager::instance().fadeOutBGM();
    scene->addFrameListener(vx::makeShared<DelayedEvent>(*scene, endingEvent, endingDelay));
}

void Mill::decide() {
    if (frame < firstDecisionFrame) {
        return;
    }
    if (!active) {
        roam();
        return;
    }
    const float dx = heroineDx();
    facingLeft = dx < 0.0f;
    // A distance of exactly 200 counts as middle and exactly 500 as far.
    if (std::abs(dx) < closeRange) {
        fightClose();
    } else if (std::abs(dx) < middleRange) {
        fightMiddle(dx);
    } else {
        fightFar();
    }
}

void Mill::roam() {
    if (countdownDue(delayMin, delayMax)) {
        // Set before the rush starts because the rush takes its direction from the facing. This
        // rush is recorded too, so it can lead to the special once the heroine is close.
        facingLeft = scene->randomInt(0, 1) != 0;
        start(vx::makeShared<mill_skill::RushAttack>(*this), rush);
    }
}

void Mill::fightClose() {
    // With a maximum of 1000, 499 hit points pass and 500 do not. The coin is tossed in each close
    // decision while lastAction is still rush, so a long melee wait gives it many chances; once
    // the special is recorded, it takes another rush to get here again.
    if (lastAction == rush && static_cast<double>(hp) / maxHp < specialBelow && scene->randomInt(0, 1) == 0) {
        start(vx::makeShared<mill_skill::SpecialAttack>(*this), special);
    }
    // Whatever this starts replaces the special.
    randomChoice(*scene, {{backStepWeight,
                           [this] {
                               start(vx::makeShared<mill_skill::BackStep>(*this), backStep);
                               // Drops the wait, so the next melee draw has to roll a new one.
                               countdown = 0;
                           }},
                          {meleeWeight, [this] {
                               // The wait shrinks only in decisions that draw this branch, on
                               // average 132 of 133.
                               if (!countdownDue(meleeDelayMin, meleeDelayMax)) {
                                   return;
                               }
                               if (scene->randomInt(0, 1) == 0) {
                                   start(vx::makeShared<mill_skill::SuccessiveAttack>(*this), successive);
                               } else {
                                   start(vx::makeShared<mill_skill::SmashAttack>(*this), smash);
                               }
                           }}});
}

void Mill::fightMiddle(float dx) {
    // No countdown is asked here, so each decision starts something: by the weights 1, 3 and 4, a
    // rush away in one of eight, a rush towards her in three and the fire spell in four.
    randomChoice(
        *scene,
        {{rushAwayWeight,
          [this, dx] {
              // decide has just faced the Mill towards her; turning it round is what makes this
              // rush lead away.
              facingLeft = dx > 0.0f;
              start(vx::makeShared<mill_skill::RushAttack>(*this), rush);
          }},
         {rushTowardWeight, [this] { start(vx::makeShared<mill_skill::RushAttack>(*this), rush); }},
         {middleFireWeight, [this] { start(vx::makeShared<mill_skill::SpellFire>(*this), spellFire); }}});
}

void Mill::fightFar() {
    if (!countdownDue(delayMin, delayMax)) {
        return;
    }
    randomChoice(
        *scene,
        {{farFireWeight, [this] { start(vx::makeShared<mill_skill::SpellFire>(*this), spellFire); }},
         {farThunderWeight, [this] { start(vx::makeShared<mill_skill::SpellThunder>(*this), spellThunder); }},
         {farRushWeight, [this] { start(vx::makeShared<mill_skill::RushAttack>(*this), rush); }}});
}

// A roll takes up a call of its own and returns false as long as low is at least 1. A roll of 3
// gives false, false, false as the count stands at 3, 2 and 1, then true at 0 in the fourth call;
// the next call rolls again.
bool Mill::countdownDue(std::int32_t low, std::int32_t high) {
    if (countdown > 0) {
        --countdown;
    } else {
        countdown = scene->randomInt(low, high);
    }
    return countdown == 0;
}

void Mill::start(vx::SharedPtr<EnemySkill> next, Action action) {
    setSkill(std::move(next));
    // Kept after the skill has ended, so fightClose can tell what came before.
    lastAction = action;
}

void Mill::advanceAnimations() {
    ++frame;
    idleAnimation->advance();
}

void Mill::drawPose(vx::game::Graphics3D& graphics, std::int32_t sheet, SheetCell cell) const {
    drawSpriteAt(graphics, poseImage(resource->getImage(sheet), cell), x, y);
}

bool Mill::skillDrawsBody() const {
    // Lists skills that draw the Mill themselves. BackStep has no pose of its own, so it is left
    // out and the idle image shows. Without a skill the casts give null and the result is false.
    EnemySkill* current = skill.get();
    return dynamic_cast<mill_skill::SuccessiveAttack*>(current) != nullptr ||
           dynamic_cast<mill_skill::SmashAttack*>(current) != nullptr ||
           dynamic_cast<mill_skill::SpecialAttack*>(current) != nullptr ||
           dynamic_cast<mill_skill::RushAttack*>(current) != nullptr ||
           dynamic_cast<mill_skill::SpellFire*>(current) != nullptr ||
           dynamic_cast<mill_skill::ActFire*>(current) != nullptr;
}

// The idle animation is converted to the base image type because both sides of the choice need one
// common type.
void Mill::draw(vx::game::Graphics3D& graphics) {
    // Beaten, it lies in its hurt pose.
    drawBody(graphics, hurtImage, defeated ? hurtImage : vx::SharedPtr<vx::game::Image>(idleAnimation),
             skillDrawsBody());
}

} // namespace tesk
