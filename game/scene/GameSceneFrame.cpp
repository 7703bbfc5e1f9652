/*
 * Runs one frame of the scene and draws it. A full update reads the keys, steps the objects, moves
 * the characters, lets them register their rectangles, resolves the hits and purges the dead, so
 * hits are judged at the positions left by this frame's movement. A scene stop or the lock-on
 * pause ends the update early. Whether time is stopped is settled once per frame and shared by the
 * later phases, where an object with exempt frames left still acts.
 */
#include "game/scene/GameScene.h"

#include "engine/game/Graphics3D.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/Shot.h"
#include "game/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tesk {
namespace {

constexpr float lockOnRange = 800.0f;
constexpr int targetChangedSE = 35;
constexpr int targetClearedSE = 36;

// Clears updating when the update returns, on every path.
class UpdatingScope {
public:
    // changeStage asserts on this flag. A copy of the scope would clear it in its destructor while
    // the update still runs, hence the deleted copies.
    explicit UpdatingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& flag_;
};

// Walks a list in place; objects appended during the walk are reached in the same walk.
template <class T, class F>
void walk(ObjectList<T>& list, F&& visit) {
    // The visit must not erase the current element; removal waits for purgeDeadObjects.
    for (auto it = list.begin(); it != list.end(); ++it) {
        visit(*it);
    }
}

template <class T>
void drawAll(ObjectList<T>& list, vx::game::Graphics3D& graphics) {
    walk(list, [&](const vx::SharedPtr<T>& object) { object->draw(graphics); });
}

} // namespace

void GameScene::update(bool inputEnabled) {
    UpdatingScope scope(updating_);
    // Comes before the stop check, so a stopped frame leaves the hit lists empty. An attack
    // rectangle added between two updates is dropped here.
    hitManager_.clear();
    // A stop returns before the keys are read, so the hold counters keep their values through it.
    if (walkStops(stops_)) {
        return;
    }
    readKeys(inputEnabled);
    if (runLockOnPause()) {
        return;
    }
    updateShake();
    advanceTimers(darkening, flash);
    ++playFrames;
    ++layerFrames;
    // Settled before anything steps: a time stop requested by a stepping object begins with a
    // later update, not halfway through this one.
    timeStopped_ = walkStops(timeStops_);
    stepHeroines();
    stepObjects();
    notifyFrameListeners();
    stage_->update();
    moveCharacters();
    registerRects();
    // Runs ahead of the hit pass, so hp changed by this frame's hit callbacks is judged on the
    // next full update.
    checkGameOver();
    hitManager_.resolve();
    purgeDeadObjects();
}

void GameScene::readKeys(bool inputEnabled) {
    inputEnabled_ = inputEnabled;
    prevKeyMask = keyMask.mask();
    if (!inputEnabled) {
        keyMask.setMask(0);
    } else if (keySource_) {
        keyMask.setMask(keySource_());
    } else {
        keyMask.update();
    }
    // Counts the updates a key has been down: held for three and then released gives 1, 2, 3, 0. A
    // count of 1 therefore marks the press itself, which lockOnPause relies on. Disabled input
    // sets the mask to 0 and so resets every counter.
    for (int bit = 0; bit < holdKeyCount; ++bit) {
        const bool down = (keyMask.mask() >> bit & 1) != 0;
        holdCounters[static_cast<std::size_t>(bit)] =
            down ? holdCounters[static_cast<std::size_t>(bit)] + 1 : 0;
    }
}

bool GameScene::runLockOnPause() {
    if (!lockOnMode) {
        return false;
    }
    // Releasing the key ends the mode and returns false, so the same update goes on as a full
    // frame.
    if (!keyMask.isSet(GameKey::Target)) {
        lockOnMode = false;
        return false;
    }
    lockOnPause();
    player_->updateTargetMarker();
    stage_->update();
    return true;
}

void GameScene::lockOnPause() {
    std::vector<vx::SharedPtr<FightingCharacter>> candidates;
    vx::SharedPtr<FightingCharacter> nearest;
    float nearestDistance = 0.0f;
    for (const auto& enemy : enemies_) {
        if (!enemy->alive || enemy->layer != activeLayer) {
            continue;
        }
        const float d = std::hypot(enemy->x - player_->x, enemy->y - player_->y);
        if (d > lockOnRange) {
            continue;
        }
        // The strict comparison keeps the earlier enemy in the list when two are equally near.
        if (!nearest || d < nearestDistance) {
            nearest = enemy;
            nearestDistance = d;
        }
        candidates.push_back(enemy);
    }
    // With nobody in range the present target is kept, even if Down was pressed.
    if (candidates.empty()) {
        return;
    }
    const auto pressed = [this](GameKey key, int bit) {
        return keyMask.isSet(key) && holdCounters[static_cast<std::size_t>(bit)] == 1;
    };
    const bool left = pressed(GameKey::Left, 0);
    const bool right = pressed(GameKey::Right, 1);
    const vx::SharedPtr<Character> current = player_->getTarget();
    vx::SharedPtr<Character> selection = current;
    // Without a target, a press picks the nearest enemy and does not step any further, since the
    // stepping below needs a current target.
    if (!current && (left || right)) {
        selection = nearest;
    }
    // Tested after Left and Right, so Down wins when pressed together with them.
    if (pressed(GameKey::Down, 3)) {
        selection.reset();
    }
    if (!selection) {
        if (current) {
            player_->playSE(targetClearedSE, 1.0f, 0.0f);
        }
        player_->setTarget({});
        return;
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->x < b->x; });
    const auto found = std::find(candidates.begin(), candidates.end(), selection);
    const std::size_t n = candidates.size();
    // A target that has died, changed layer or gone out of range is not among the candidates; the
    // choice then restarts from the lowest x.
    std::size_t i = found == candidates.end() ? 0 : static_cast<std::size_t>(found - candidates.begin());
    if (current) {
        // Wraps at both ends, and Right wins over Left. With three candidates, Right from 2 gives
        // 0 and Left from 0 gives (0 + 3 - 1) % 3 = 2; adding n first keeps the unsigned index
        // from going below zero.
        if (right) {
            i = (i + 1) % n;
        } else if (left) {
            i = (i + n - 1) % n;
        }
    }
    if (candidates[i] != current) {
        player_->playSE(targetChangedSE, 1.0f, 0.0f);
    }
    player_->setTarget(candidates[i]);
}

void GameScene::updateShake() {
    if (shake.frames < 1) {
        shake.offsetX = 0.0f;
        shake.offsetY = 0.0f;
        return;
    }
    --shake.frames;
    // New offsets are drawn on even counts and held on odd ones. Starting from 5, the counts 4, 2
    // and 0 draw, 3 and 1 hold, and the next update returns the offsets to zero.
    if (shake.frames % 2 != 0) {
        return;
    }
    // Uniform over [-a, a): the canonical 24-bit value scaled by 2a.
    const auto offset = [this](float amplitude) {
        return -amplitude + uniformFloat(shakeRandom_) * 2.0f * amplitude;
    };
    shake.offsetX = offset(shake.amplitudeX);
    shake.offsetY = offset(shake.amplitudeY);
}

bool GameScene::mayAct(const GameObject& object) const {
    return !timeStopped_ || object.stopExemptFrames > 0;
}

void GameScene::stepHeroines() {
    // A copy, because a switch during step replaces player_. getPartner is asked after the step,
    // so it names whoever is inactive by then.
    const vx::SharedPtr<PlayerCharacter> current = player_;
    if (!mayAct(*current)) {
        return;
    }
    current->step();
    // The partner ticks by the current heroine's exemption, as the heroine who acts decides.
    getPartner()->updateInactive();
}

void GameScene::stepObjects() {
    const auto stepObject = [this](const auto& object) {
        if (mayAct(*object)) {
            const auto hold = object;
            hold->step();
        }
    };
    // The order matters for newcomers: a shot added by a stepping enemy still steps this frame,
    // while an enemy added by a shot waits for the next.
    walk(enemies_, stepObject);
    walk(playerShots_, stepObject);
    walk(enemyShots_, stepObject);
    walk(deadEffects_, stepObject);
    walk(objects_, stepObject);
    walk(overlays_, stepObject);
}

void GameScene::notifyFrameListeners() {
    if (timeStopped_) {
        return;
    }
    walk(frameListeners_, [](const vx::SharedPtr<GameFrameListener>& listener) { listener->onFrame(); });
}

void GameScene::moveCharacter(Character& character) {
    if (timeStopped_ && character.stopExemptFrames < 1) {
        return;
    }
    // A positive count switches movement off for that many frames: 2 skips two moves and the third
    // goes ahead. A negative count is not decremented, so it lasts until something else changes
    // it.
    if (!character.alive || character.physicsOffFrames != 0) {
        if (character.physicsOffFrames > 0) {
            --character.physicsOffFrames;
        }
        return;
    }
    const MapVector<TerrainLine>& lines = stage_->getTerrainLines(character.layer);
    character.moveAndCollide(lines.data(), static_cast<std::int32_t>(lines.size()));
}

void GameScene::moveCharacters() {
    const auto move = [this](const auto& character) { moveCharacter(*character); };
    move(player_);
    walk(enemies_, move);
    walk(playerShots_, move);
    walk(enemyShots_, move);
    walk(deadEffects_, move);
}

void GameScene::registerRects() {
    const auto registerOf = [this](const auto& character) {
        if (character->alive && mayAct(*character)) {
            character->registerRects();
        }
    };
    registerOf(player_);
    walk(enemies_, registerOf);
    walk(playerShots_, registerOf);
    walk(enemyShots_, registerOf);
    walk(deadEffects_, registerOf);
}

void GameScene::checkGameOver() {
    // Zero hp on both heroines is not enough; the current one must also be down or bound.
    if (getPartner()->hp <= 0 && player_->hp <= 0 && (player_->downFrames > 0 || player_->isBound())) {
        gameOver = true;
    }
}

void GameScene::draw(vx::game::Graphics3D& graphics) {
    stage_->draw(graphics);
    graphics.setCullMode(platform::gfx::D3DCULL_NONE);
    graphics.setLighting(false);
    graphics.setFogEnabled(false);
    // Drawn between the stage and the objects, so it darkens the stage but not the characters in
    // front of it.
    drawDarkening(graphics);
    drawObjects(graphics);
}

void GameScene::drawDarkening(vx::game::Graphics3D& graphics) {
    if (darkening.elapsed <= 0 || darkening.kind != 0) {
        return;
    }
    graphics.setZEnabled(false);
    const float z = stage_->getLayerDepth(player_->layer);
    // The clamp keeps alpha within the top byte of the colour: 128 becomes 0x80000000,
    // half-transparent black.
    const auto alpha = static_cast<std::uint32_t>(std::clamp(getDarkeningAlpha(), 0, 255));
    const vx::game::Color black(alpha << 24);
    constexpr float e = 1000000.0f;
    graphics.fillTriangle({-e, -e, z}, {-e, e, z}, {e, -e, z}, black);
    graphics.fillTriangle({e, e, z}, {e, -e, z}, {-e, e, z}, black);
    graphics.setZEnabled(true);
}

void GameScene::drawObjects(vx::game::Graphics3D& graphics) {
    if (!hidden) {
        drawAll(enemies_, graphics);
        player_->draw(graphics);
    }
    drawAll(playerShots_, graphics);
    drawAll(enemyShots_, graphics);
    drawAll(deadEffects_, graphics);
    drawAll(objects_, graphics);
    // The flush comes while the Z test is still on; the overlays then draw over the result in list
    // order.
    graphics.flushWithEffects();
    graphics.setZEnabled(false);
    drawAll(overlays_, graphics);
    graphics.setZEnabled(true);
}

} // namespace tesk
