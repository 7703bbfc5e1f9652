/*
 * Sets up a heavy ground enemy, picks its next action and runs its skills. decide() makes a crawl,
 * a wait or a lunge the current skill; the crawl and the lunge then steer the slug through vx and
 * draw it from cells of one sprite sheet. The lunge's attack box is built with grabStart<Binding>,
 * which ties a grab to the binding that draws the hold. Crawl and lunge count their own frames,
 * while walkAnimation belongs to the slug and serves when it has no skill or waits.
 */
#include "game/enemies/Slug.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/AnimationImage.h"

#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/slug/slug.png", u"data/enemy/slug/PR.png"};
constexpr const char16_t* soundFiles[] = {u"data/se/match/buble01_slow.wav", u"data/se/match/hit81.wav"};

constexpr std::int32_t hitPoints = 1200;
constexpr std::int32_t armourPoints = 20;
constexpr std::uint32_t cellSize = 256;
constexpr std::int32_t walkFrames = 8;
constexpr SheetCell hurtCell{0, 0};
constexpr SheetCell walkCells[] = {{256, 0}, {512, 0}, {768, 0}, {1024, 0}};
constexpr SheetCell windUpCells[] = {{1280, 0}, {1536, 0}, {1792, 0}};
constexpr std::int32_t lungeRow = 256;
constexpr SheetCell holdingSera[] = {{1792, 256}, {0, 512}, {256, 512}};
constexpr SheetCell holdingSaki[] = {{1024, 256}, {1280, 256}, {1536, 256}};
constexpr std::int32_t mana = 120;
constexpr std::int32_t dropItemId = 12;
constexpr std::int32_t dropPercent = 1;

constexpr float crawlRange = 300.0f; // farther: crawl towards her
constexpr std::int32_t crawlFrames = 90;
constexpr float crawlSpeed = 3.0f;
constexpr std::int32_t idleWaitFrames = 120;
constexpr float surgeBase = 1.8f;
constexpr float surgeCycles = 2.0f;

// Lunge frames.
constexpr std::int32_t stepBackFirst = 8;
// Frame 8 gives -4 and frame 12 gives 0, so the step back slows down; frame 13 gives 1 before the
// full speed of 4 starts in frame 14.
constexpr std::int32_t stepBackZero = 12; // vx = d (f - 12) in 8..13
constexpr std::int32_t lungeFirst = 14;
constexpr std::int32_t brakeFirst = 120;
// Frame 120 gives 4, the same as lungeSpeed, so the braking joins the lunge without a jump in
// speed.
constexpr std::int32_t brakeZero = 124; // vx = d (124 - f) in 120..124
constexpr std::int32_t lungeEnd = 132;
constexpr std::int32_t grabFirst = 12;
constexpr float lungeSpeed = 4.0f;
constexpr float grabReach = 10.0f; // beyond half the body
constexpr std::int32_t lungePoseFrames = 6;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec grabSpec{4, 1, 0, 0, 100, 0, 3, 10, 16.0f, 12.0f};
constexpr float attackStartVolume = 0.7f;

constexpr BindingSpec bindingSpec{20, 3, 23, 320.0f};

void drawCell(vx::game::Graphics3D& graphics, const Enemy& slug, SheetCell cell) {
    slug.drawSpriteRelativeTo(graphics,
                              cellImage(SlugResource::get()->getImage(SlugImage::sheet), cell, cellSize),
                              slug, 0.0f, 0.0f, slug.facingLeft);
}

} // namespace

SlugResource::SlugResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

Slug::Slug(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(SlugResource::get()) {
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(SlugImage::sheet);
    walkAnimation =
        cellAnimation(sheet, {walkCells[0], walkCells[1], walkCells[2], walkCells[3]}, cellSize, walkFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(SlugImage::portrait);
    armour = armourPoints;
    armourMax = armourPoints;
}

void Slug::draw(vx::game::Graphics3D& graphics) {
    const bool idle = !skill || dynamic_cast<Wait*>(skill.get()) != nullptr;
    drawBody(graphics, hurtImage, idle ? walkAnimation : nullptr, false);
}

void Slug::decide() {
    if (!active) {
        // Choice 2 waits for 120 frames, 0 crawls at +3 and any other at -3 for 90 frames.
        const std::int32_t choice = chooseIdle(lastIdleChoice);
        if (choice == 2) {
            setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        } else {
            setSkill(vx::makeShared<slug_skill::SlugWalk>(*this, crawlFrames,
                                                          choice == 0 ? crawlSpeed : -crawlSpeed));
        }
        return;
    }
    const float dx = heroineDx();
    if (std::abs(dx) >= crawlRange) {
        setSkill(vx::makeShared<slug_skill::SlugWalk>(*this, crawlFrames, towardHeroine(crawlSpeed)));
        return;
    }
    // The facing is set before the lunge is made, because BindWalk takes its direction from
    // facingLeft in every frame. When no attack is due, no new skill is set.
    facingLeft = dx < 0.0f;
    if (attackDue(attackCountdown)) {
        setSkill(vx::makeShared<slug_skill::BindWalk>(*this));
    }
}

void Slug::defeatSteps() {
    dropMana(mana);
    dropItem(dropItemId, dropPercent);
    showDefeat();
}

void Slug::advanceAnimations() {
    walkAnimation->advance();
}

namespace slug_skill {

void SlugWalk::update() {
    surgeWalk(*owner, speed, frame, duration, surgeBase, surgeCycles);
    countDown(frame, duration);
}

void SlugWalk::draw(vx::game::Graphics3D& graphics) {
    drawCell(graphics, *owner, walkCells[frame / walkFrames % 4]);
}

BindWalk::BindWalk(Enemy& owner) : EnemySkill(owner) {
    playSE(CommonSE::swing29, attackStartVolume);
    attackRect = makeEnemyAttack(owner, grabSpec, grabStart<Binding>(owner));
}

void BindWalk::update() {
    ++frame;
    Enemy& slug = *owner;
    const float d = slug.facingLeft ? -1.0f : 1.0f;
    if (frame >= stepBackFirst && frame < lungeFirst) {
        slug.vx = d * static_cast<float>(frame - stepBackZero);
    } else if (frame >= lungeFirst && frame < brakeFirst) {
        slug.vx = d * lungeSpeed;
    } else if (frame >= brakeFirst && frame <= brakeZero) {
        slug.vx = d * static_cast<float>(brakeZero - frame);
    }
    // The counter rises before this test, so the 132nd update ends the lunge. Nothing touches a
    // member after the skill has been dropped.
    if (frame >= lungeEnd) {
        slug.setSkill({});
    }
}

void BindWalk::registerRects() {
    Enemy& slug = *owner;
    slug.registerBodyRects();
    // The body boxes are registered in every frame of the lunge, the grab box only in frames 12 to
    // 119 and only on the ground.
    if (frame < grabFirst || frame >= brakeFirst || !slug.onGround()) {
        return;
    }
    // Half of 180 plus 10 makes the box 100 wide: x - 100 to x when facing left, x to x + 100 when
    // facing right, reaching 65 to either side of y.
    const float w = slug.getBodyWidth() / 2.0f + grabReach;
    const float h = slug.getBodyHeight();
    attackRect->setRect({slug.facingLeft ? slug.x - w : slug.x, slug.y - h / 2.0f, w, h});
    slug.addAttackRect(attackRect);
}

void BindWalk::draw(vx::game::Graphics3D& graphics) {
    // Frames 0 to 17 show the three wind-up cells. Then q = 3 gives column 0 of the lunge row, q =
    // 6 column 3, and q = 7 starts again at column 0.
    const std::int32_t q = frame / lungePoseFrames;
    const SheetCell cell = q < 3 ? windUpCells[q] : SheetCell{256 * ((q + 1) % 4), lungeRow};
    drawCell(graphics, *owner, cell);
}

Binding::Binding(Enemy& owner, PlayerCharacter& heroine) : EnemyBinding(owner, heroine, bindingSpec) {}

void Binding::draw(vx::game::Graphics3D& graphics) {
    if (!primary) {
        return;
    }
    // The hold repeats every 20 bound frames, with its cells lasting 6, 7 and 7 frames: at
    // boundFrames 33, m is 13 and the third cell shows.
    const std::int32_t m = heroine->boundFrames % 20;
    const SheetCell* cells = heroine->isSera ? holdingSera : holdingSaki;
    drawCell(graphics, *owner, cells[m < 6 ? 0 : m < 13 ? 1 : 2]);
}

} // namespace slug_skill

} // namespace tesk
