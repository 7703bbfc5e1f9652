/*
 * Moves a mana orb through two phases and pays out its value at the end. The constructor draws the
 * orb's random parameters and picks its effect by value. step() counts the age, lets flyOut() push
 * the orb outward while it slows, then hands over to home(), which pulls it toward the player
 * until pickUp() credits the mana and clears alive.
 */
#include "game/scene/ManaObject.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tesk {

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float quarterPi = std::numbers::pi_v<float> / 4.0f;
// Age at which the homing curve has died out.
constexpr std::int32_t curveEndAge = 80;

} // namespace

ManaObject::ManaObject(GameScene& scene, std::int32_t layer, float x, float y, std::int32_t value)
    : GameObject(scene, layer), x(x), y(y), z(scene.getStage()->getLayerDepth(layer) - 10.0f), value(value) {
    // The draws share the scene's random sequence, so reordering them gives a different orb for
    // the same sequence.
    angle = scene.randomFloat() * twoPi;
    speed = 0.2f + scene.randomFloat();
    homingStart = 16 + scene.randomInt(0, 8);
    wobbleX = 0.2f + 0.3f * scene.randomFloat();
    wobbleZ = 0.2f + 0.3f * scene.randomFloat();
    const Look look = lookOf(value);
    playback = createEffect(look.effect, x, y, z);
    if (look.scale > 0.0f) {
        playback->setScale(look.scale, look.scale, look.scale);
    }
}

// Upper bounds are inclusive: 50 still looks like mana10, 51 like mana100. The constructor and
// pickUp() both ask here, so effect and sound stay matched.
ManaObject::Look ManaObject::lookOf(std::int32_t value) {
    if (value <= 1) {
        return {CommonEffect::mana1, 0.0f, CommonSE::pi77b};
    }
    if (value <= 50) {
        return {CommonEffect::mana10, 1.4f, CommonSE::cursor22};
    }
    if (value <= 500) {
        return {CommonEffect::mana100, 2.0f, CommonSE::coin04};
    }
    return {CommonEffect::mana1, 0.0f, CommonSE::pi77b};
}

void ManaObject::step() {
    // Counting comes first, so the first step has age 1; with 40 fly-out frames, ages 1 to 39 fly
    // out and age 40 starts homing.
    ++age;
    if (age < flyOutFrames) {
        flyOut();
    } else if (!home()) {
        // The orb has just been picked up, so its playback is neither moved nor advanced again.
        return;
    }
    playback->setLocation(x, y, z);
    playback->update();
}

void ManaObject::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, playback);
}

void ManaObject::flyOut() {
    // The step shrinks linearly with age: 27.3 times speed at age 1, 0.7 times speed at age 39.
    const float s = static_cast<float>(flyOutFrames - age) * 0.7f * speed;
    x += std::cos(angle) * s;
    y += std::sin(angle) * s;
    z += std::sin(angle) * std::cos(angle) * s * 0.5f;
}

bool ManaObject::home() {
    // Length of this step toward the player, growing by 0.3 a frame. homingStart does not delay
    // homing, it sets the starting pace: with 20, the first homing step at age 40 is 6 long.
    const float k = static_cast<float>(age - homingStart) * 0.3f;
    const vx::SharedPtr<PlayerCharacter> player = scene->getPlayer();
    const glm::vec3 target(player->x, player->y, player->depth);
    const glm::vec3 position(x, y, z);
    const float distance = glm::distance(target, position);
    // Catches the orb before it would overshoot. It also keeps the division below from meeting a
    // zero distance, because k is already positive while homing.
    if (k > distance) {
        pickUp();
        return false;
    }
    const glm::vec3 moved = position + (target - position) / distance * k;
    // Weight of the sideways curve: 40 at age 40, 0 from age 80 on, after which the orb flies
    // straight at the player.
    const float m = static_cast<float>(std::max(curveEndAge - age, 0));
    x = moved.x + std::cos(angle - quarterPi) * m * wobbleX;
    y = moved.y + std::sin(angle) * m * wobbleX;
    z = moved.z + std::cos(angle - quarterPi) * std::sin(angle) * m * wobbleZ * 0.5f;
    return true;
}

void ManaObject::pickUp() {
    scene->addObject(
        vx::makeShared<EffectObject>(*scene, layer, createEffect(CommonEffect::getMana, x, y, z)));
    // Saturating, so a long run cannot overflow the purse.
    const std::int64_t total = static_cast<std::int64_t>(scene->mana) + value;
    scene->mana = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    playSE(lookOf(value).pickupSE, 1.0f);
    alive = false;
}

} // namespace tesk
