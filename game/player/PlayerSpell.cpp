/*
 * Runs a chant from its first frame until it is cast, lost or cancelled. The constructor takes the
 * finished cast and creates both effects; update then advances the frame, charges SP, sets the
 * drift and decides between casting and losing the chant. Cancelling and keeping are decided in
 * registerRects instead. SP and completion are timed by chantProgress, which runs 8 frames behind
 * the frame counter. The two free functions at the end serve spell arts outside the chant itself.
 */
#include "game/player/PlayerSpell.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesk {
namespace {

namespace se {
constexpr std::int32_t chant = 19, cancelled = 20, complete = 21;
} // namespace se

constexpr std::int32_t voiceFrame = 9;
constexpr std::int32_t readyLead = 20;  // the ready effect shows this many frames before completion
constexpr std::int32_t holdLimit = 300; // a complete chant held longer is lost

constexpr std::array<PoseCell, 1> seraCells{{{0, 0, 0}}};
constexpr PoseTable seraPose{24, 128, 128, seraCells};
constexpr std::array<PoseCell, 2> sakiCells{{{0, 0, 0}, {1, 128, 0}}};
constexpr PoseTable sakiPose{36, 128, 128, sakiCells};

// The scene object shares the effect with the spell, which keeps its own pointer so that it can go
// on moving or stop it.
void show(PlayerCharacter& h, const vx::SharedPtr<vx::game::EffectPlayback>& effect) {
    h.scene->addObject(vx::makeShared<EffectObject>(*h.scene, h.layer, h.facingLeft, 0.8f, effect));
}

} // namespace

PlayerSpell::PlayerSpell(PlayerCharacter& owner, const SpellSpec& spec, vx::SharedPtr<PlayerSkill> cast)
    : PlayerSkill(owner), chantFrames(spec.chantFrames), spCost(spec.spCost),
      chantEffect(owner.createEffect(spec.chantEffect, owner.x, owner.y, owner.depth)),
      readyEffect(owner.createEffect(spec.readyEffect, owner.x, owner.y, owner.depth)),
      preparedAction(std::move(cast)), voice(spec.voice), keptKind(spec.keptKind) {}

// Stopping here covers each way the chant can end, since casting, losing and cancelling all drop
// the action. The ready effect is left alone.
PlayerSpell::~PlayerSpell() {
    if (chantEffect) {
        chantEffect->stop();
    }
}

void PlayerSpell::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    if (frame == 1) {
        show(h, chantEffect);
        costPerFrame = static_cast<float>(spCost) / static_cast<float>(chantFrames);
    }
    if (frame == voiceFrame) {
        h.playVoice(voice, true, 1.0f, 0.0f);
        h.playSE(se::chant, 0.8f);
    }
    const std::int32_t k = chantProgress();
    pay(k);
    hover();
    // The absolute position is set first, so the 70 downward offset is applied afresh and does not
    // add up over the frames.
    chantEffect->setLocation(h.x, h.y, h.depth);
    chantEffect->addLocation(0.0f, -70.0f, 0.0f);
    readyEffect->setLocation(h.x, h.y, h.depth);
    // Has to come after hover, which resets vy and would wipe out the lift.
    if (frame <= 6 && h.floorNormalY <= 0.5f) {
        h.vy = 1.0f; // a short lift when the chant starts off the ground
    }
    // Progress starts at -7 on the first frame, so a chant shorter than 13 frames would never meet
    // this equality and never show the effect.
    if (k == chantFrames - readyLead) {
        show(h, readyEffect);
    }
    if (k == chantFrames) {
        h.playSE(se::complete, 0.8f);
    }
    // Releasing Arts early does not cancel: the chant runs on and casts by itself on completion.
    // With 60 chant frames that is frame 68, and a key still held at frame 368 loses the spell.
    if (k >= chantFrames && !h.isHeld(HoldKey::arts)) {
        h.setAction(preparedAction, -1);
    } else if (h.isHeld(HoldKey::arts) && k >= chantFrames + holdLimit) {
        h.clearAction();
    }
}

// What is due by chant frame k, in single precision; SP may go below 0.
void PlayerSpell::pay(std::int32_t k) {
    if (k <= 0 || k > chantFrames) {
        return;
    }
    // Charging the difference between the running total and spPaid keeps fractions from being
    // lost. At 30 SP over 60 frames, k = 1 pays 0 and k = 2 pays 1.
    const auto due = static_cast<std::int32_t>(std::floor(static_cast<float>(k) * costPerFrame));
    const std::int32_t step = due - spPaid;
    owner->gauge = std::min(owner->gaugeMax, owner->gauge - step);
    spPaid += step;
}

void PlayerSpell::hover() {
    PlayerCharacter& h = *owner;
    // Velocity is rebuilt from zero each frame, so earlier momentum is dropped and Left with Right
    // cancels out.
    h.vx = -0.0f;
    h.vy = 0.0f;
    if (h.isHeld(HoldKey::left)) {
        h.vx -= 0.5f;
    }
    if (h.isHeld(HoldKey::right)) {
        h.vx += 0.5f;
    }
    if (h.isHeld(HoldKey::down)) {
        h.vy -= 0.5f;
    }
}

void PlayerSpell::registerRects() {
    PlayerCharacter& h = *owner;
    h.addBodyRect();
    const bool down = h.isHeld(HoldKey::down);
    if (!h.isHeld(HoldKey::jump) || !(down || h.isHeld(HoldKey::up))) {
        return;
    }
    // Completion alone is not enough: Jump with Up throws away even a finished chant, as does
    // either cancel for Sera.
    if (!h.isSera && complete() && down) {
        h.setKeptSpell(keptKind);
    } else {
        h.playSE(se::cancelled, 0.8f);
    }
    h.clearAction(); // what was paid stays paid
}

void PlayerSpell::draw(vx::game::Graphics3D& graphics) {
    const PlayerCharacter& h = *owner;
    const PoseTable& pose = h.isSera ? seraPose : sakiPose;
    h.drawSprite(graphics, h.resources().poses.cell(h, pose, frame % 8 < 4 ? 0 : 1), h.facingLeft);
}

bool takeKeptSpell(PlayerCharacter& owner, std::int32_t kind, std::int32_t keptKind) {
    if (keptKind != kind) {
        return false;
    }
    owner.stopKeptSpellEffect();
    owner.keptSpellKind = PlayerCharacter::noKeptSpell;
    return true;
}

std::size_t randomChoice(GameScene& scene, std::initializer_list<std::int32_t> weights) {
    std::int32_t total = 0;
    for (std::int32_t w : weights) {
        total += w;
    }
    // The weights need a positive sum, or the range is empty. With 50, 30 and 20, a draw of 50
    // passes the first sum and lands in index 1.
    const std::int32_t r = scene.randomInt(0, total - 1);
    std::int32_t sum = 0;
    std::size_t index = 0;
    for (std::int32_t w : weights) {
        sum += w;
        // The strict comparison means that a weight of 0 is never chosen.
        if (sum > r) {
            return index;
        }
        ++index;
    }
    return weights.size() - 1;
}

} // namespace tesk
