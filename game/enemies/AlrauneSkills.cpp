/*
 * Plays out the boss's actions frame by frame: the vine, the grab and its hold, the summoning and
 * the earth spell. Summoning, vine and ActEarth count their own frames in update; the first two
 * hand control back by calling endSkill on the owner. Lash and grab share one reach and differ in
 * attack spec and hit callback, so a landed lash runs through vineHit while a landed grab goes to
 * the callback made for Binding.
 */
#include "game/enemies/AlrauneSkills.h"

#include "game/enemies/Alraune.h"
#include "game/enemies/AlrauneTentacle.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/scene/LocalRect.h"

#include "engine/core/MakeShared.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr std::uint32_t cellSize = 256;
// Five cells at 5 frames each fill the 25 frames of VineReach, so a change to one of these numbers
// has to be matched in the others.
constexpr SheetCell lashCells[] = {{0, 256}, {256, 256}, {512, 256}, {768, 256}, {0, 512}};
constexpr std::int32_t lashCellFrames = 5;
constexpr SheetCell earthCells[] = {{512, 768}, {768, 768}};
constexpr std::int32_t earthBlinkPeriod = 10;
// The hold's picture per quarter of a 24-frame cycle; row 0 Sera, row 256 Saki.
constexpr std::int32_t holdCycle = 24;
constexpr std::int32_t holdCellFrames = 6;
constexpr std::int32_t sakiRow = 256;

// From 122.5 behind her centre to 192.5 in front, from 10 below it to 62.5 above.
constexpr float vineBack = 122.5f;
constexpr float vineWidth = 315.0f;
constexpr float vineBelow = -10.0f;
constexpr float vineHeight = 72.5f;
constexpr std::int32_t bubbleFrame = 15;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec grabSpec{4, 1, 0, 0, 100, 0, 3, 10, 16.0f, 12.0f};
constexpr HitRecipe vineRecipe{CommonSE::hitP04, 0.9f, CommonEffect::hit, 5, 4, 20.0f, 5.0f};
constexpr float attackStartVolume = 0.7f;

constexpr BindingSpec bindingSpec{20, 9, 19, 320.0f};
constexpr std::int32_t earthCastFrames = 60;

void drawCell(vx::game::Graphics3D& graphics, const Enemy& boss, std::int32_t image, SheetCell cell) {
    boss.drawSpriteAt(graphics, cellImage(AlrauneResource::get()->getImage(image), cell, cellSize), boss.x,
                      boss.y);
}

} // namespace

void vineHit(Enemy& owner, const AttackRect& attack, const DefenceRect& target) {
    if (target.kind == RectKind::player) {
        owner.landHit(attack, vineRecipe);
    }
}

namespace alraune_skill {

void SummonTentacle::update() {
    ++frame;
    Enemy& boss = *owner;
    if (frame == riseFrame) {
        auto tentacle = vx::makeShared<AlrauneTentacle>(*boss.scene, boss.x, boss.y, boss.layer);
        boss.scene->addEnemy(tentacle);
        // place() prefers a dead slot to a new one and keeps only a weak pointer, so the list does
        // not hold the tentacle alive. The slot it returns sets the walking speed. A sixth live
        // tentacle is a programming error, so there must be room before this skill starts.
        tentacle->slotIndex = sharedData->place(tentacle);
    }
    if (frame >= endFrame) {
        boss.endSkill();
    }
}

VineReach::VineReach(Enemy& owner, const AttackSpec& spec, AttackRect::Callback onHit) : EnemySkill(owner) {
    playSE(CommonSE::swing29, attackStartVolume);
    attackRect = makeEnemyAttack(owner, spec, std::move(onHit));
}

void VineReach::update() {
    ++frame;
    if (frame == bubbleFrame) {
        AlrauneResource::get()->play(AlrauneSE::bubble);
    }
    if (frame >= endFrame) {
        owner->endSkill();
    }
}

void VineReach::registerRects() {
    Enemy& boss = *owner;
    boss.registerBodyRects();
    // Her body rects are registered before this test, so they stay present in the frames before
    // and after the reach.
    if (frame < firstFrame || frame > lastFrame) {
        return;
    }
    attackRect->setRect(LocalRect{&boss, -vineBack, vineBelow, vineWidth, vineHeight}.toWorld());
    boss.addAttackRect(attackRect);
}

// The lambda is built before the base constructor has made attackRect, so it captures this and
// reads the member only when a hit lands.
Haunt::Haunt(Enemy& owner)
    : VineReach(owner, vineLash,
                [this](const DefenceRect& target) { vineHit(*this->owner, *attackRect, target); }) {}

void Haunt::draw(vx::game::Graphics3D& graphics) {
    // Frame 24 gives cell 4, the last one; at frame 25 the division yields 5, and the min keeps
    // the index inside the table.
    drawCell(graphics, *owner, AlrauneImage::sheet, lashCells[std::min(frame / lashCellFrames, 4)]);
}

TryBind::TryBind(Enemy& owner) : VineReach(owner, grabSpec, grabStart<Binding>(owner)) {}

Binding::Binding(Enemy& owner, PlayerCharacter& heroine) : EnemyBinding(owner, heroine, bindingSpec) {}

void Binding::draw(vx::game::Graphics3D& graphics) {
    if (!primary) {
        return;
    }
    // The integer division has to come before the multiplication to pick a whole column:
    // boundFrames 45 gives m = 21, column 3 and x = 768.
    const std::int32_t m = heroine->boundFrames % holdCycle;
    const SheetCell cell{m / holdCellFrames * static_cast<std::int32_t>(cellSize),
                         heroine->isSera ? 0 : sakiRow};
    Enemy& boss = *owner;
    boss.drawSpriteRelativeTo(
        graphics, cellImage(AlrauneResource::get()->getImage(AlrauneImage::bindSheet), cell, cellSize), boss,
        0.0f, 0.0f, boss.facingLeft);
}

// ActEarth is built along with the spell, not when the chant ends; its counter stays at 0 until
// its own update runs.
SpellEarth::SpellEarth(Enemy& owner)
    : EnemySpell(owner, earthCastFrames,
                 owner.createEffect(CommonEffect::spellEarth, owner.x, owner.y, owner.depth),
                 owner.createEffect(CommonEffect::chargeEarth, owner.x, owner.y, owner.depth),
                 vx::makeShared<ActEarth>(owner)) {}

void ActEarth::update() {
    ++frame;
    castGroundStrike(*owner, frame);
}

void ActEarth::draw(vx::game::Graphics3D& graphics) {
    drawCell(graphics, *owner, AlrauneImage::sheet, earthCells[frame % earthBlinkPeriod < 5 ? 0 : 1]);
}

} // namespace alraune_skill

} // namespace tesk
