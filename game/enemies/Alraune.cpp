/*
 * Runs a boss who chooses among skills by distance and remaining hit points, and who commands a
 * limited set of tentacles. decide wanders while she is inactive, creeps or casts at long range,
 * and close by waits for a countdown before lashing, summoning or grabbing. The tentacles are
 * tracked in AlrauneSharedData, which she shares with her summoning skill; it holds them weakly,
 * so a slot may outlive its tentacle and is reused. Her defeat ends the tentacles through the same
 * data and then follows one of two paths, depending on whether she was beaten before.
 */
#include "game/enemies/Alraune.h"

#include "game/enemies/AlrauneSkills.h"
#include "game/enemies/AlrauneTentacle.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/GameScene.h"
#include "game/ui/ReturnToBasePanels.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/SoundManager.h"
#include "engine/game/Window.h"

#include <cassert>
#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/alraune/alraune.png",
                                          u"data/enemy/alraune/alraune_bind.png",
                                          u"data/enemy/alraune/alraune_PR.png"};
constexpr const char16_t* soundFiles[] = {u"data/se/match/buble01_slow.wav"};

constexpr std::uint32_t cellSize = 256;
constexpr std::int32_t idleFrames = 6;
// Offsets within the sheet: with cells of 256 this is the second column of the third row.
constexpr SheetCell hurtCell{256, 512};
constexpr std::int32_t mana = 599;

constexpr float closeRange = 200.0f; // nearer: lash, summon or grab after a countdown
constexpr double grabBelow = 0.33;   // share of her hit points under which she grabs
constexpr std::int32_t creepFrames = 10;
constexpr float creepSpeed = 1.0f;
// Weighed against 1 for the spell, so about one far-range decision in 20 casts instead of
// creeping.
constexpr std::int32_t creepWeight = 19;
constexpr std::int32_t wanderFrames = 30;
constexpr float wanderSpeed = 1.0f;
constexpr std::int32_t idleWaitFrames = 60;

} // namespace

AlrauneResource::AlrauneResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

bool AlrauneSharedData::isLive(const vx::WeakPtr<AlrauneTentacle>& entry) {
    // The lock fails once the tentacle is destroyed; one that still exists but has its flag
    // cleared counts as dead too.
    const vx::SharedPtr<AlrauneTentacle> tentacle = entry.lock();
    return tentacle && tentacle->alive;
}

std::int32_t AlrauneSharedData::countLiveTentacles() const {
    std::int32_t live = 0;
    for (std::int32_t i = 0; i < tentacleCount; ++i) {
        live += isLive(tentacles[i]) ? 1 : 0;
    }
    return live;
}

std::int32_t AlrauneSharedData::findDeadTentacle() const {
    for (std::int32_t i = 0; i < tentacleCount; ++i) {
        if (!isLive(tentacles[i])) {
            return i;
        }
    }
    // With no dead slot the result is one past the last used slot, which place takes as the sign
    // to append.
    return tentacleCount;
}

void AlrauneSharedData::addTentacle(vx::WeakPtr<AlrauneTentacle> tentacle) {
    assert(tentacleCount < maxTentacles);
    if (tentacleCount < maxTentacles) {
        tentacles[tentacleCount++] = std::move(tentacle);
    }
}

// Reuses the first dead slot before growing. With two slots used and slot 0 dead, it returns 0 and
// the count stays 2; with both live and room left, it returns 2 and the count becomes 3. Callers
// must make sure that fewer than maxTentacles are live.
std::int32_t AlrauneSharedData::place(const vx::SharedPtr<AlrauneTentacle>& tentacle) {
    const std::int32_t slot = findDeadTentacle();
    if (slot == tentacleCount) {
        addTentacle(tentacle);
    } else {
        tentacles[slot] = tentacle;
    }
    return slot;
}

void AlrauneSharedData::killTentacles() {
    for (std::int32_t i = 0; i < tentacleCount; ++i) {
        if (const vx::SharedPtr<AlrauneTentacle> tentacle = tentacles[i].lock()) {
            // Only the flag changes: the slots stay in use, and isLive reports them dead from now
            // on.
            tentacle->alive = false;
        }
    }
}

Alraune::Alraune(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(AlrauneResource::get()),
      sharedData(vx::makeShared<AlrauneSharedData>()) {
    // Each Alraune makes her own shared data above, so her tentacle limit and her defeat don't
    // affect those of another.
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(AlrauneImage::sheet);
    idleAnimation = cellAnimation(sheet, {{0, 0}, {256, 0}, {512, 0}, {768, 0}}, cellSize, idleFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(AlrauneImage::portrait);
}

Alraune::~Alraune() = default;

void Alraune::update() {
    // A combo resting at 0 ended after a launch (a stagger goes straight to -1).
    if (comboTimer == 0 && hp > 0) {
        // While she is still down the timer stays at 0, so each update renews the full
        // invulnerability. Once downFrames is 0 the timer moves to -1, which ends the renewal and
        // lets the count run out.
        if (downFrames == 0) {
            comboTimer = -1;
        }
        invulnerableFrames = invulnerableAfterLaunch;
    }
    // Comes last so that the base update already sees the timer and the invulnerability set above.
    Enemy::update();
}

void Alraune::decide() {
    if (!active) {
        wander();
        return;
    }
    const float dx = heroineDx();
    facingLeft = dx < 0.0f;
    // At exactly 200 she still counts as far.
    if (std::abs(dx) < closeRange) {
        fightClose();
    } else {
        approach(dx);
    }
}

void Alraune::wander() {
    randomChoice(*scene, {{1, [this] { setSkill(vx::makeShared<Walk>(*this, wanderSpeed, wanderFrames)); }},
                          {1, [this] { setSkill(vx::makeShared<Walk>(*this, -wanderSpeed, wanderFrames)); }},
                          {1, [this] { setSkill(vx::makeShared<Wait>(*this, idleWaitFrames)); }}});
}

void Alraune::approach(float dx) {
    // The sign carries the direction, so the walk leads towards the heroine on either side.
    const float speed = dx > 0.0f ? creepSpeed : -creepSpeed;
    randomChoice(*scene, {{1, [this] { setSkill(vx::makeShared<alraune_skill::SpellEarth>(*this)); }},
                          {creepWeight,
                           [this, speed] { setSkill(vx::makeShared<Walk>(*this, speed, creepFrames)); }}});
}

void Alraune::fightClose() {
    // Until the countdown is due no skill is chosen, so she stands her ground at close range.
    if (!attackDue(attackCountdown)) {
        return;
    }
    const auto lash = [this] { setSkill(vx::makeShared<alraune_skill::Haunt>(*this)); };
    const auto summon = [this] {
        // Keeps to the limit place relies on. With all tentacles live this choice sets no skill at
        // all, and the roll is simply spent.
        if (sharedData->countLiveTentacles() < AlrauneSharedData::maxTentacles) {
            setSkill(vx::makeShared<alraune_skill::SummonTentacle>(*this, sharedData));
        }
    };
    // The cast makes this a fractional division: 32 of 100 hit points give 0.32 and allow the
    // grab, 33 of 100 do not. Below the limit the grab takes half of the choices, lash and summon
    // a quarter each.
    if (static_cast<double>(hp) / maxHp < grabBelow) {
        randomChoice(*scene, {{1, lash},
                              {1, summon},
                              {2, [this] { setSkill(vx::makeShared<alraune_skill::TryBind>(*this)); }}});
    } else {
        randomChoice(*scene, {{1, lash}, {1, summon}});
    }
}

void Alraune::defeatSteps() {
    sharedData->killTentacles();
    dropMana(mana);
    showDefeat();
    // Tested before it is set below: the first victory queues the closing event and sets the flag,
    // and later ones open the return panel instead. Both wait for defeatDelay.
    if (scene->progressFlags.test(clearedFlag)) {
        vx::game::Window::instance().addChild(vx::makeShared<KyotenReturnPanel>(*scene, defeatDelay));
    } else {
        scene->addFrameListener(vx::makeShared<DelayedEvent>(*scene, closingEvent, defeatDelay));
        scene->progressFlags.set(clearedFlag);
    }
    vx::game::SoundManager::instance().fadeOutBGM();
}

void Alraune::advanceAnimations() {
    ++frameCount;
    idleAnimation->advance();
}

bool Alraune::skillDrawsBody() const {
    // With no current skill the pointer is null, each cast gives null and the result is false.
    EnemySkill* current = skill.get();
    return dynamic_cast<alraune_skill::Haunt*>(current) != nullptr ||
           dynamic_cast<alraune_skill::ActEarth*>(current) != nullptr ||
           dynamic_cast<alraune_skill::Binding*>(current) != nullptr;
}

void Alraune::draw(vx::game::Graphics3D& graphics) {
    drawBody(graphics, hurtImage, idleAnimation, skillDrawsBody());
}

} // namespace tesk
