/*
 * Sets up a heroine's pictures, hurtbox and layer arrows, then manages her arts slots, equipment
 * limits, kept spell and save block. Images, effects and sounds come through the shared resource
 * object, and effect objects are handed to the scene. The equipment array drives the HP and SP
 * limits and both damage modifiers. Changing an art ends the kept spell, so the slots and the
 * spell state are tied together. Saving and loading walk the same two arrays in the same order,
 * which fixes the byte layout.
 */
#include "game/player/PlayerCharacter.h"

#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/SoundPlayer.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <numbers>

namespace tesk {

namespace {

// Own image index -> PlayerImage, Sera's row then Saki's.
constexpr std::array<std::array<std::int32_t, PlayerCharacter::ownImageCount>, 2> ownImages{{
    {PlayerImage::sera, PlayerImage::sera2, PlayerImage::seraPortraitL, PlayerImage::seraPortraitM,
     PlayerImage::seraFace, PlayerImage::seraFaceSub, PlayerImage::seraDamage, PlayerImage::seraNeutral},
    {PlayerImage::saki, PlayerImage::saki2, PlayerImage::sakiPortraitL, PlayerImage::sakiPortraitM,
     PlayerImage::sakiFace, PlayerImage::sakiFaceSub, PlayerImage::sakiDamage, PlayerImage::sakiNeutral},
}};

// In the order of layerArrows.
constexpr std::array<std::int32_t, 6> arrowEffects{PlayerEffect::upArrow,      PlayerEffect::downArrow,
                                                   PlayerEffect::upArrowRed,   PlayerEffect::downArrowRed,
                                                   PlayerEffect::upArrowCross, PlayerEffect::downArrowCross};

struct KeepRow {
    std::int32_t effect;
    std::int32_t sound;
};
// Keep effect and sound by kept-spell kind 0..6; other kinds use the fire row.
constexpr std::array<KeepRow, 7> keepRows{{
    {PlayerEffect::iceKeep, PlayerSE::freeze00},
    {PlayerEffect::fireKeep, PlayerSE::fire01},
    {PlayerEffect::fireKeep, PlayerSE::fire01},
    {PlayerEffect::thunderKeep, PlayerSE::mecha07},
    {PlayerEffect::thunderKeep, PlayerSE::mecha07},
    {PlayerEffect::darkKeep, PlayerSE::cursor02},
    {PlayerEffect::darkKeep, PlayerSE::cursor02},
}};

// The range test comes before the cast, so a negative kind cannot wrap into a huge index. Kind 3
// gives the thunder row; -1 or 7 gives row 1, fire.
KeepRow keepRow(std::int32_t kind) {
    if (kind < 0 || kind >= static_cast<std::int32_t>(keepRows.size())) {
        return keepRows[1];
    }
    return keepRows[static_cast<std::size_t>(kind)];
}

// Appends the value low byte first whatever the machine's byte order: 1010 is 0x3F2 and becomes F2
// 03 00 00. Going through unsigned keeps the shifts well defined for negative values.
void putInt(PlayerCharacter::SaveBytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

} // namespace

PlayerCharacter::PlayerCharacter(GameScene& scene, vx::SharedPtr<PlayerResource> resource, bool isSera,
                                 std::int32_t layer)
    : FightingCharacter(scene, layer, 1000), isSera(isSera), resource(std::move(resource)) {
    width = 64.0f;
    height = 160.0f;
    // The rectangle is centred on her: -32 and -80 are half of the 64 by 160 size, so these
    // numbers must change together with width and height. The callback holds a plain this pointer
    // and may only run while she exists.
    bodyRect = vx::makeShared<DefenceRect>(this, std::uint8_t{0}, -32.0f, -80.0f, 64.0f, 160.0f, 0,
                                           [this](const AttackRect& attack) { onAttacked(attack); });
    const auto& row = ownImages[isSera ? 0 : 1];
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The member needs this-> here, because the parameter of the same name has already been
        // moved from.
        images[i] = this->resource->getImage(row[i]);
    }
    buildStrips();
    for (std::size_t i = 0; i < layerArrows.size(); ++i) {
        auto& arrow = layerArrows[i];
        arrow = this->resource->createEffect(arrowEffects[i], 0.0f, 0.0f, 0.0f);
        arrow->setScale(2.6f, 3.2f, 2.6f);
        arrow->setRotation(glm::vec3(1.0f, 0.0f, 0.0f), std::numbers::pi_v<float> / 2.0f);
        arrow->setShown(false);
    }
}

PlayerCharacter::~PlayerCharacter() = default;

// The EX slot, 6, lies outside the array and gives an empty pointer, as does -1 for no slot.
vx::SharedPtr<PlayerArtsInfo> PlayerCharacter::getArts(std::int32_t slot) const {
    if (slot < 0 || slot >= artsSlotCount) {
        return {};
    }
    return arts[static_cast<std::size_t>(slot)];
}

void PlayerCharacter::setArts(std::int32_t slot, const vx::SharedPtr<PlayerArtsInfo>& info) {
    if (slot < 0 || slot >= artsSlotCount) {
        return;
    }
    // An invalid slot has returned by now and leaves the kept spell alone. A valid one ends it
    // even when the same art is set again or another slot held the spell.
    arts[static_cast<std::size_t>(slot)] = info;
    stopKeptSpellEffect();
    keptSpellKind = noKeptSpell;
}

// Empty slots are skipped, and the lowest slot wins if an art is equipped twice.
std::int32_t PlayerCharacter::findArtsSlot(std::int32_t artsId) const {
    for (std::int32_t slot = 0; slot < artsSlotCount; ++slot) {
        const auto& info = arts[static_cast<std::size_t>(slot)];
        if (info && info->getId() == artsId) {
            return slot;
        }
    }
    return -1;
}

vx::SharedPtr<vx::game::Image> PlayerCharacter::getArtsIcon(std::int32_t slot) const {
    const auto info = getArts(slot);
    if (!info) {
        return {};
    }
    return getImage(info->getIcon());
}

vx::SharedPtr<vx::game::Image> PlayerCharacter::getImage(std::int32_t id) const {
    return resource->getImage(id);
}

// The index counts along a row of ownImages, so one number fetches the matching picture for either
// heroine.
vx::SharedPtr<vx::game::Image> PlayerCharacter::getHeroineImage(std::int32_t index) const {
    assert(index >= 0 && index < ownImageCount);
    return images[static_cast<std::size_t>(index)];
}

bool PlayerCharacter::isEquipped(std::int32_t itemId) const {
    return holdsItem(equipment, itemId);
}

// HP is only ever cut to the new limit, never raised: 1000 HP under a limit of 800 becomes 800 and
// stays there when the limit returns to 1000.
void PlayerCharacter::updateMaxHp() {
    maxHp = maxHpFor(equipment);
    hp = std::min(hp, maxHp);
}

// SP follows the same rule as HP, with the new limit stored before the clamp uses it.
void PlayerCharacter::updateMaxSp() {
    gaugeMax = maxSpFor(equipment);
    gauge = std::min(gauge, gaugeMax);
}

std::int32_t PlayerCharacter::modifyDealtDamage(std::int32_t damage, std::int32_t artsType) const {
    return scaledDamage(damage, dealtDamagePercent(equipment, artsType));
}

std::int32_t PlayerCharacter::modifyTakenDamage(std::int32_t damage) const {
    return scaledDamage(damage, takenDamagePercent(equipment));
}

vx::SharedPtr<vx::game::EffectPlayback> PlayerCharacter::createEffect(std::int32_t effect, float px, float py,
                                                                      float pz) const {
    return resource->createEffect(effect, px, py, pz);
}

void PlayerCharacter::addEffectObject(std::int32_t effect, float px, float py, float pz, float scale) const {
    scene->addObject(
        vx::makeShared<EffectObject>(*scene, layer, createEffect(effect, px, py, pz), facingLeft, scale));
}

vx::SharedPtr<vx::game::SoundPlayer> PlayerCharacter::playSE(std::int32_t se, float volume, float pan) const {
    return resource->play(se, volume, pan);
}

void PlayerCharacter::setKeptSpell(std::int32_t kind) {
    stopKeptSpellEffect();
    if (kind == noKeptSpell) {
        keptSpellKind = noKeptSpell;
        return;
    }
    const KeepRow row = keepRow(kind);
    keptSpellEffect = createEffect(row.effect, x, y, depth);
    // Must run before keptSpellKind is overwritten. Setting the same kind again restarts the
    // effect silently, while going from 1 to 2 plays the sound although both share a row.
    if (kind != keptSpellKind) {
        playSE(row.sound, 0.8f);
    }
    keptSpellKind = kind;
}

// Leaves keptSpellKind to the callers. Dropping the pointer makes a second call do nothing.
void PlayerCharacter::stopKeptSpellEffect() {
    if (keptSpellEffect) {
        keptSpellEffect->stop();
        keptSpellEffect.reset();
    }
}

// Appends to out without clearing it. An empty slot is written as 0 to hold its place, so the
// block is always (6 + 8) * 4 = 56 bytes.
void PlayerCharacter::save(SaveBytes& out) const {
    for (const auto& info : arts) {
        putInt(out, info ? info->getId() : 0);
    }
    for (const std::int32_t item : equipment) {
        putInt(out, item);
    }
}

// Fills the arrays directly rather than through setArts, so the kept spell and the HP and SP
// limits stay as they were.
std::size_t PlayerCharacter::load(std::span<const std::uint8_t> bytes) {
    std::size_t used = 0;
    const auto next = [&](std::int32_t& value) {
        // The subtraction cannot wrap, since used grows by 4 only when 4 bytes remain. With 10
        // bytes, two ids are read, 2 bytes are left over and load returns 8.
        if (bytes.size() - used < 4) {
            return false;
        }
        value = static_cast<std::int32_t>(vx::loadU32Le(bytes.data() + used));
        used += 4;
        return true;
    };
    for (auto& info : arts) {
        std::int32_t id = 0;
        if (!next(id)) {
            return used;
        }
        // Id 0 is the empty slot that save wrote; other ids are looked up in the scene's arts
        // table, which must be ready before loading.
        info = id != 0 ? scene->artsTable().getInfo(id) : vx::SharedPtr<PlayerArtsInfo>{};
    }
    for (std::int32_t& item : equipment) {
        if (!next(item)) {
            return used;
        }
    }
    return used;
}

} // namespace tesk
