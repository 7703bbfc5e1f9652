/*
 * Gives the scene's objects and callers their way to change it: adding to the lists, switching
 * heroines, changing stage, and asking for stops, screen effects and random numbers. What is added
 * here is walked by the frame update and leaves through purgeDeadObjects once it is no longer
 * alive. Both heroine switches go through swapCurrent, which keeps player_ and seraActive_ in
 * agreement; getPartner depends on that. changeStage must be called outside the update, because it
 * empties the lists being walked.
 */
#include "game/scene/GameScene.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/AttackRect.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/Shot.h"
#include "game/scene/Stage.h"
#include "game/ui/GameInfoPanel.h"

#include <cassert>
#include <iostream>
#include <limits>
#include <utility>

namespace tesk {
namespace {

template <class T>
void dropDead(ObjectList<T>& list) {
    // Only the list's reference is dropped; an object held elsewhere lives on.
    list.remove_if([](const vx::SharedPtr<T>& object) { return !object->alive; });
}

} // namespace

void GameScene::addEnemy(const vx::SharedPtr<FightingCharacter>& enemy) {
    enemies_.push_back(enemy);
}

void GameScene::addShot(const vx::SharedPtr<Shot>& shot) {
    // Kinds 2 and 3 belong to the enemy; any other value goes to the player's shots.
    const bool enemySide = shot->kind == 2 || shot->kind == 3;
    (enemySide ? enemyShots_ : playerShots_).push_back(shot);
}

void GameScene::addDeadEffect(const vx::SharedPtr<FightingCharacter>& body) {
    deadEffects_.push_back(body);
}

void GameScene::addObject(const vx::SharedPtr<GameObject>& object) {
    objects_.push_back(object);
}

void GameScene::addOverlayObject(const vx::SharedPtr<GameObject>& object) {
    overlays_.push_back(object);
}

void GameScene::addFrameListener(const vx::SharedPtr<GameFrameListener>& listener) {
    frameListeners_.push_back(listener);
}

void GameScene::addAttackRect(const vx::SharedPtr<AttackRect>& rect) {
    hitManager_.addAttackRect(rect);
}

void GameScene::purgeDeadObjects() {
    dropDead(enemies_);
    dropDead(playerShots_);
    dropDead(enemyShots_);
    dropDead(deadEffects_);
    dropDead(objects_);
    dropDead(overlays_);
    dropDead(frameListeners_);
}

vx::SharedPtr<PlayerCharacter> GameScene::getPartner() const {
    if (seraActive_) {
        return saki_;
    }
    return sera_;
}

bool GameScene::switchCharacter() {
    // A refusal comes before the swap, so it changes nothing.
    if (getPartner()->hp <= 0) {
        return false;
    }
    const vx::SharedPtr<PlayerCharacter> outgoing = swapCurrent();
    player_->swapIn(*outgoing);
    return true;
}

// Unlike switchCharacter, does not check the partner's hp, so it can bring in a heroine who has
// none left.
void GameScene::forceSwitchCharacter(const vx::SharedPtr<FightingCharacter>& target) {
    const vx::SharedPtr<PlayerCharacter> outgoing = swapCurrent();
    player_->chainSwapIn(*outgoing, target);
}

vx::SharedPtr<PlayerCharacter> GameScene::swapCurrent() {
    vx::SharedPtr<PlayerCharacter> outgoing = player_;
    // The partner must be looked up before the flag flips. With Sera active, getPartner gives Saki
    // here and Sera afterwards; flipping first would put the outgoing heroine straight back.
    player_ = getPartner();
    seraActive_ = !seraActive_;
    return outgoing;
}

void GameScene::changeStage(int newStageId) {
    assert(!updating_ && "changeStage empties the lists the update walks");
    // Checked before any change, so an unknown stage leaves the scene as it was.
    if (!Stage::canCreate(newStageId)) {
        std::cerr << "changeStage: there is no stage " << newStageId << "; staying on stage " << stageId
                  << '\n';
        return;
    }
    if (stageId != 0 && newStageId == 0) {
        startBaseMusic();
    }
    const vx::SharedPtr<PlayerCharacter> partner = getPartner();
    // Down means hp <= 0: a partner healed to exactly 0 would otherwise stay down for good.
    if (newStageId != stageId && partner->hp <= 0) {
        partner->revive();
    }
    stageId = newStageId;
    clearLists();
    tutorialId = -1;
    activeLayer = startLayer(stageId);
    player_->clearAction();
    player_->layer = activeLayer;
    partner->layer = activeLayer;
    placeHeroine();
    player_->setTarget({});
    // The new stage is built while the old one still exists.
    vx::SharedPtr<Stage> next = Stage::create(stageId, *this);
    stage_ = std::move(next);
    setHeroineDepths(true);
    pushDarkPanel();
}

vx::SharedPtr<vx::game::EffectPlayback> GameScene::createEffect(int effectId, float x, float y, float z) {
    return commonResource_.createEffect(effectId, x, y, z);
}

vx::SharedPtr<vx::game::SoundPlayer> GameScene::playSE(int seId, float volume) {
    return commonResource_.play(seId, volume);
}

void GameScene::requestStop(int frames) {
    // Only queued: update looks at the stops when it starts, so a frame in progress runs to its
    // end.
    stops_.push_back({std::numeric_limits<std::int32_t>::max(), frames});
}

void GameScene::requestTimeStop() {
    timeStops_.push_back({15, 15});
}

void GameScene::shakeScreen(float amplitude, int frames) {
    offerShake(shake, amplitude, frames);
}

void GameScene::startFlash(vx::game::Color color, int frames, bool additive) {
    // Replaces a running flash outright, whereas shakeScreen passes its request through
    // offerShake.
    flash = {frames, 0, additive, color};
}

void GameScene::startDarkening(int duration, int strength) {
    darkening = {duration, 0, 0, strength};
}

vx::game::Color GameScene::getFlashColor() const {
    return flashColor(flash);
}

int GameScene::getDarkeningAlpha() const {
    return darkeningAlpha(darkening);
}

int GameScene::randomInt(int a, int b) {
    return uniformInt(random_, a, b);
}

float GameScene::randomFloat() {
    return uniformFloat(random_);
}

void GameScene::seed(std::uint32_t value) {
    random_.seed(value);
    // The shake has its own generator, so drawing shake offsets does not shift the sequence behind
    // randomInt and randomFloat. For the highest seed, value + 1 wraps to 0.
    shakeRandom_.seed(value + 1);
}

void GameScene::obtainItem(int itemId) {
    inventory.add(itemId);
    // The item is kept even when there is no panel to announce it.
    if (const vx::SharedPtr<GameInfoPanel> panel = hud()) {
        panel->showItemNotice(itemId);
    }
}

} // namespace tesk
