/*
 * Binds the slot numbers of the common effects and sounds to archive file names and fills the
 * resource set from them. The constructor walks both tables in slot order, handing each effect
 * name to loadEffect and each sound name to setFileName. The link between an enumerator and its
 * file is position alone, so the enums in the header and the tables here have to change together.
 */
#include "game/scene/CommonResource.h"

#include <array>
#include <cassert>

namespace tesk {

namespace {

// Entry i belongs to the CommonEffect enumerator with value i: smashHit is 3, so it takes the
// fourth name, smash_hit.efk. Inserting or moving a name without the same change in the enum
// shifts every later slot to a wrong file. The array takes its length from count, so a surplus
// name does not compile, while a shortage compiles and leaves null pointers at the end.
constexpr std::array<const char16_t*, CommonEffect::count> effectFiles = {
    u"data/effect/vanish03.efk",      u"data/effect/hit.efk",           u"data/effect/hit04.efk",
    u"data/effect/smash_hit.efk",     u"data/effect/zakofire.efk",      u"data/effect/zakofire_hit.efk",
    u"data/effect/Mana.efk",          u"data/effect/mana_1.efk",        u"data/effect/mana_10.efk",
    u"data/effect/mana_100.efk",      u"data/effect/get_mana.efk",      u"data/effect/item.efk",
    u"data/effect/get_item.efk",      u"data/effect/drop_item.efk",     u"data/effect/gate1.efk",
    u"data/effect/bound_effect.efk",  u"data/effect/hit_armor.efk",     u"data/effect/bite_hit.efk",
    u"data/effect/hit_fire.efk",      u"data/effect/hit_ice.efk",       u"data/effect/hit_thunder.efk",
    u"data/effect/hit_wind.efk",      u"data/effect/hit_holy.efk",      u"data/effect/hit_dark.efk",
    u"data/effect/hit_normal.efk",    u"data/effect/stage_light.efk",   u"data/effect/cave_back.efk",
    u"data/effect/snow_fall.efk",     u"data/effect/back_fog.efk",      u"data/effect/revival_2.efk",
    u"data/effect/hit_smoke01.efk",   u"data/effect/hit_smoke02.efk",   u"data/effect/charge_normal.efk",
    u"data/effect/dash.efk",          u"data/effect/savepoint.efk",     u"data/effect/saved.efk",
    u"data/effect/spell_fire.efk",    u"data/effect/spell_ice.efk",     u"data/effect/spell_thunder.efk",
    u"data/effect/spell_wind.efk",    u"data/effect/spell_earth.efk",   u"data/effect/spell_heal.efk",
    u"data/effect/spell_dark.efk",    u"data/effect/act_fire.efk",      u"data/effect/act_ice.efk",
    u"data/effect/act_thunder.efk",   u"data/effect/act_wind.efk",      u"data/effect/act_earth.efk",
    u"data/effect/act_heal.efk",      u"data/effect/act_dark.efk",      u"data/effect/FireCharge.efk",
    u"data/effect/IceCharge.efk",     u"data/effect/ThunderCharge.efk", u"data/effect/charge_wind.efk",
    u"data/effect/charge_earth.efk",  u"data/effect/healcharge.efk",    u"data/effect/charge_dark.efk",
    u"data/effect/boss_aura.efk",     u"data/effect/al_rock.efk",       u"data/effect/fireball_split.efk",
    u"data/effect/fireball_hit5.efk",
};

// Slots that name one file are still separate sounds for the attenuation.
constexpr std::array<const char16_t*, CommonSE::count> soundFiles = {
    u"data/se/match/crash17.wav",  u"data/se/match/power32.wav",   u"data/se/match/pi77.wav",
    u"data/se/match/pi77.wav",     u"data/se/match/cursor22.wav",  u"data/se/match/coin04.wav",
    u"data/se/match/power22.wav",  u"data/se/match/hit_p04.wav",   u"data/se/match/swing24_a.wav",
    u"data/se/match/hit63.wav",    u"data/se/match/swing37_a.wav", u"data/se/match/swing37_a.wav",
    u"data/se/match/swing35.wav",  u"data/se/match/hit_s03_a.wav", u"data/se/match/hit_s03_b.wav",
    u"data/se/match/hit17.wav",    u"data/se/match/hit_s05.wav",   u"data/se/match/hit_s03_a.wav",
    u"data/se/match/hit_s09.wav",  u"data/se/match/hit_s11_a.wav", u"data/se/match/sha04.wav",
    u"data/se/match/shoot09.wav",  u"data/se/match/fire01.wav",    u"data/se/match/fire01.wav",
    u"data/se/match/don14.wav",    u"data/se/match/swing29.wav",   u"data/se/match/hit56_b.wav",
    u"data/se/match/swing12.wav",  u"data/se/match/hit60.wav",     u"data/se/match/lip00.wav",
    u"data/se/match/lip01.wav",    u"data/se/match/lip02.wav",     u"data/se/match/attack00.wav",
    u"data/se/match/cursor32.wav", u"data/se/match/cursor34.wav",  u"data/se/match/cursor11.wav",
    u"data/se/match/cursor32.wav", u"data/se/match/cursor31.wav",  u"data/se/match/cursor34.wav",
    u"data/se/match/hit74_a.wav",  u"data/se/match/sha04.wav",     u"data/se/old/save.wav",
};

} // namespace

CommonResource::CommonResource() {
    for (std::int32_t i = 0; i < CommonEffect::count; ++i) {
        // Effects are created here, up front, so createEffect can play any slot once construction
        // has finished.
        loadEffect(i, effectFile(i));
    }
    for (std::int32_t i = 0; i < CommonSE::count; ++i) {
        // Sounds receive only their name at this point, one per slot, even where two slots such as
        // pi77 and pi77b share a file.
        setFileName(i, soundFile(i));
    }
}

const char16_t* CommonResource::effectFile(std::int32_t index) {
    // Valid slots run from 0 to count - 1; count itself is one past the end. The assert vanishes
    // in builds with NDEBUG and the array access has no check of its own, so the caller must keep
    // to this range.
    assert(index >= 0 && index < CommonEffect::count);
    return effectFiles[static_cast<std::size_t>(index)];
}

const char16_t* CommonResource::soundFile(std::int32_t index) {
    assert(index >= 0 && index < CommonSE::count);
    return soundFiles[static_cast<std::size_t>(index)];
}

} // namespace tesk
