/*
 * Maps numeric ids to the files behind the heroines' images, effects and sounds, and registers
 * them when the resource object is built. Each kind has its own table in which the position is the
 * id, and one bounds-checked lookup serves all three. The constructor walks the ids of each kind
 * in order and passes each name on to setImage, loadEffect or setFileName. The static tables hold
 * only names, so the lookups need no loaded resource and depend on nothing but the index.
 */
#include "game/player/PlayerResource.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"

#include <array>
#include <cstddef>

namespace tesk {

namespace {

// The position in the list is the image id, so an entry put in or taken out shifts all ids after
// it. Attack sheets start at 16 for sera and at 28 for saki, 12 slots each. The three null entries
// at 37 to 39 fill up saki's nine sheets, which keeps her sheet of a given number exactly 12 after
// sera's: sera_attack3 is 18 and saki_attack3 is 30. Without them the help images would also move
// down from 40.
constexpr std::array<const char16_t*, 74> imageFiles{
    u"data/sera.png",
    u"data/sera2.png",
    u"data/seraPR_L.png",
    u"data/seraPR_M.png",
    u"data/saki.png",
    u"data/saki2.png",
    u"data/sakiPR_L.png",
    u"data/sakiPR_M.png",
    u"data/character/sera_face.png",
    u"data/character/sera_face_sub.png",
    u"data/character/saki_face.png",
    u"data/character/saki_face_sub.png",
    u"data/character/dot/sera_damage.png",
    u"data/character/dot/saki_damage.png",
    u"data/character/dot/sera_neutral.png",
    u"data/character/dot/saki_neutral.png",
    u"data/character/dot/sera_attack1.png",
    u"data/character/dot/sera_attack2.png",
    u"data/character/dot/sera_attack3.png",
    u"data/character/dot/sera_attack4.png",
    u"data/character/dot/sera_attack5.png",
    u"data/character/dot/sera_attack6.png",
    u"data/character/dot/sera_attack7.png",
    u"data/character/dot/sera_attack8.png",
    u"data/character/dot/sera_attack9.png",
    u"data/character/dot/sera_attack10.png",
    u"data/character/dot/sera_attack11.png",
    u"data/character/dot/sera_attack12.png",
    u"data/character/dot/saki_attack1.png",
    u"data/character/dot/saki_attack2.png",
    u"data/character/dot/saki_attack3.png",
    u"data/character/dot/saki_attack4.png",
    u"data/character/dot/saki_attack5.png",
    u"data/character/dot/saki_attack6.png",
    u"data/character/dot/saki_attack7.png",
    u"data/character/dot/saki_attack8.png",
    u"data/character/dot/saki_attack9.png",
    nullptr,
    nullptr,
    nullptr,
    u"data/gauge/new/help.png",
    u"data/gauge/new/help_gauge.png",
    u"data/arts_icon/dagger.png",
    u"data/arts_icon/dagger2.png",
    u"data/arts_icon/devine.png",
    u"data/arts_icon/dive.png",
    u"data/arts_icon/fire.png",
    u"data/arts_icon/heal.png",
    u"data/arts_icon/ice.png",
    u"data/arts_icon/izayoi.png",
    u"data/arts_icon/rakuyou.png",
    u"data/arts_icon/hayate.png",
    u"data/arts_icon/kirisame.png",
    u"data/arts_icon/tail.png",
    u"data/arts_icon/scythe.png",
    u"data/arts_icon/shield.png",
    u"data/arts_icon/smash.png",
    u"data/arts_icon/sonic.png",
    u"data/arts_icon/thrust.png",
    u"data/arts_icon/thunder.png",
    u"data/arts_icon/wing.png",
    u"data/arts_icon/dark.png",
    u"data/arts_icon/dark2.png",
    u"data/arts_icon/thunder2.png",
    u"data/arts_icon/fire2.png",
    u"data/arts_icon/photon.png",
    u"data/arts_icon/mine.png",
    u"data/arts_icon/laser.png",
    u"data/arts_icon/wind.png",
    u"data/arts_icon/cross.png",
    u"data/arts_icon/hien.png",
    u"data/arts_icon/dankuu.png",
    u"data/arts_icon/zekkuu.png",
    u"data/arts_icon/bomb.png",
};

// Here too the position is the id. The spell effects come in three runs of six, from 52, 58 and
// 64, and each run keeps the order fire, ice, thunder, dark, heal, wind. An element's effect in
// the next run is therefore 6 further on: ice is 53, 59 and 65. The keep effects from 13 follow
// the same order for the first four. Slot 96 is null and only holds its place, so that photon_hit
// stays at 97.
constexpr std::array<const char16_t*, 138> effectFiles{
    u"data/effect/jump.efk",
    u"data/effect/air_dash.efk",
    u"data/effect/air_dash2.efk",
    u"data/effect/target.efk",
    u"data/effect/uparrow.efk",
    u"data/effect/uparrow_red.efk",
    u"data/effect/uparrow_cross.efk",
    u"data/effect/downarrow.efk",
    u"data/effect/downarrow_red.efk",
    u"data/effect/downarrow_cross.efk",
    u"data/effect/dankuu.efk",
    u"data/effect/zekkuu.efk",
    u"data/effect/wall_hit4.efk",
    u"data/effect/FireKeep.efk",
    u"data/effect/IceKeep.efk",
    u"data/effect/ThunderKeep.efk",
    u"data/effect/keep_dark.efk",
    u"data/effect/cancel.efk",
    u"data/effect/ChainCancel.efk",
    u"data/effect/change.efk",
    u"data/effect/swapwarp.efk",
    u"data/effect/swapwarp2.efk",
    u"data/effect/hibana.efk",
    u"data/effect/hibana2.efk",
    u"data/effect/slash_hit_renew.efk",
    u"data/effect/slash_hit2.efk",
    u"data/effect/slash_hit3.efk",
    u"data/effect/smash_hit.efk",
    u"data/effect/lighthit01.efk",
    u"data/effect/slash1.efk",
    u"data/effect/s_slash1.efk",
    u"data/effect/slash2.efk",
    u"data/effect/saki_slash2.efk",
    u"data/effect/saki_slash3.efk",
    u"data/effect/slash3.efk",
    u"data/effect/saki_slash4.efk",
    u"data/effect/sera_CCAS.efk",
    u"data/effect/smash5.efk",
    u"data/effect/spiral.efk",
    u"data/effect/spiral_end.efk",
    u"data/effect/Thrust1.efk",
    u"data/effect/thrust2.efk",
    u"data/effect/thrust_charge.efk",
    u"data/effect/strike.efk",
    u"data/effect/dive1keep.efk",
    u"data/effect/dive1end.efk",
    u"data/effect/dive2.efk",
    u"data/effect/sunakemuri.efk",
    u"data/effect/sunakemuri2.efk",
    u"data/effect/sunakemuri3.efk",
    u"data/effect/wing.efk",
    u"data/effect/move.efk",
    u"data/effect/spell_fire.efk",
    u"data/effect/spell_ice.efk",
    u"data/effect/spell_thunder.efk",
    u"data/effect/spell_dark.efk",
    u"data/effect/spell_heal.efk",
    u"data/effect/spell_wind.efk",
    u"data/effect/FireCharge.efk",
    u"data/effect/IceCharge.efk",
    u"data/effect/ThunderCharge.efk",
    u"data/effect/charge_dark.efk",
    u"data/effect/healcharge.efk",
    u"data/effect/charge_wind.efk",
    u"data/effect/act_fire.efk",
    u"data/effect/act_ice.efk",
    u"data/effect/act_thunder.efk",
    u"data/effect/act_dark.efk",
    u"data/effect/act_heal.efk",
    u"data/effect/act_wind.efk",
    u"data/effect/fireball02.efk",
    u"data/effect/fireball_split.efk",
    u"data/effect/fireball_hit.efk",
    u"data/effect/fireball_hit4.efk",
    u"data/effect/fireball_hit5.efk",
    u"data/effect/ice.efk",
    u"data/effect/ice_shot.efk",
    u"data/effect/ice_spread2.efk",
    u"data/effect/thunder01.efk",
    u"data/effect/thunder_saber.efk",
    u"data/effect/thunder_hit2.efk",
    u"data/effect/heal.efk",
    u"data/effect/devine.efk",
    u"data/effect/devine_ring.efk",
    u"data/effect/EX_back.efk",
    u"data/effect/dash.efk",
    u"data/effect/spheretest.efk",
    u"data/effect/sousai.efk",
    u"data/effect/sousai_l.efk",
    u"data/effect/light_hit03.efk",
    u"data/effect/blur.efk",
    u"data/effect/sera_slash01.efk",
    u"data/effect/sonic03.efk",
    u"data/effect/sonic04.efk",
    u"data/effect/sonic_hit.efk",
    u"data/effect/photon.efk",
    nullptr,
    u"data/effect/photon_hit.efk",
    u"data/effect/ray.efk",
    u"data/effect/dagger.efk",
    u"data/effect/dagger2.efk",
    u"data/effect/dagger_hit.efk",
    u"data/effect/ripple01.efk",
    u"data/effect/ripple02.efk",
    u"data/effect/b_sword01.efk",
    u"data/effect/rock_multiple'.efk",
    u"data/effect/shield03.efk",
    u"data/effect/light02.efk",
    u"data/effect/light03.efk",
    u"data/effect/dark01.efk",
    u"data/effect/scythe1.efk",
    u"data/effect/cutin.efk",
    u"data/effect/izayoi0.efk",
    u"data/effect/izayoi1.efk",
    u"data/effect/izayoi2.efk",
    u"data/effect/izayoi3.efk",
    u"data/effect/izayoi_hit.efk",
    u"data/effect/blood.efk",
    u"data/effect/blood2.efk",
    u"data/effect/blood3.efk",
    u"data/effect/moon.efk",
    u"data/effect/gate1.efk",
    u"data/effect/hayate2.efk",
    u"data/effect/cross.efk",
    u"data/effect/wind1.efk",
    u"data/effect/mine_shot.efk",
    u"data/effect/mine_burst.efk",
    u"data/effect/dark04.efk",
    u"data/effect/dark03.efk",
    u"data/effect/laser01.efk",
    u"data/effect/laser_hitwall.efk",
    u"data/effect/txt_revival.efk",
    u"data/effect/resurrection.efk",
    u"data/effect/resurrection_1.efk",
    u"data/effect/spiritual_break.efk",
    u"data/effect/sp_break2.efk",
    u"data/effect/sp_break_flash.efk",
    u"data/effect/sp_leak2.efk",
};

// Several ids share one file, such as 18 and 19 or 28 to 30, so each use has its own id and one
// can be given another sound without touching the rest. Do not merge the repeats, as that would
// renumber what follows. The size is written out: with an entry too few the list still compiles
// and its last slot becomes null, while one too many is a compile error.
constexpr std::array<const char16_t*, 46> soundFiles{
    u"data/se/old/jump.wav",          u"data/se/old/jump_2.wav",        u"data/se/match/swing24_c.wav",
    u"data/se/match/step07.wav",      u"data/se/match/step13b_sp2.wav", u"data/se/match/step13b_sp3.wav",
    u"data/se/match/fire01.wav",      u"data/se/match/freeze00.wav",    u"data/se/match/mecha07.wav",
    u"data/se/match/swing29.wav",     u"data/se/old/change1.wav",       u"data/se/match/cursor12.wav",
    u"data/se/match/swing04.wav",     u"data/se/match/hit60.wav",       u"data/se/match/hit63.wav",
    u"data/se/match/hit09.wav",       u"data/se/match/power02.wav",     u"data/se/match/don09_a.wav",
    u"data/se/match/eco03.wav",       u"data/se/match/eco03.wav",       u"data/se/match/crash25.wav",
    u"data/se/match/cursor22.wav",    u"data/se/match/cursor02.wav",    u"data/se/match/freeze04.wav",
    u"data/se/match/don19.wav",       u"data/se/match/mecha07.wav",     u"data/se/match/metal33_a.wav",
    u"data/se/match/swing12.wav",     u"data/se/match/power16_ch1.wav", u"data/se/match/power16_ch1.wav",
    u"data/se/match/power16_ch1.wav", u"data/se/match/swing17.wav",     u"data/se/match/swing17.wav",
    u"data/se/match/swing17.wav",     u"data/se/match/chari08.wav",     u"data/se/match/chari11.wav",
    u"data/se/match/chari08.wav",     u"data/se/match/tm2_open000.wav", u"data/se/match/hit_p04.wav",
    u"data/se/match/crash22_ch1.wav", u"data/se/match/crash22_ch1.wav", u"data/se/match/shoot15.wav",
    u"data/se/match/shoot16.wav",     u"data/se/match/warp02.wav",      u"data/se/match/swing19_h.wav",
    u"data/se/match/swing15.wav",
};

// The table size is deduced from the argument, so the bounds check follows each table by itself.
// Null comes back both for an index out of range and for an empty slot, and callers cannot tell
// the two apart.
template <std::size_t N>
const char16_t* entry(const std::array<const char16_t*, N>& table, std::int32_t index) {
    // The sign has to be tested before the cast below, because -1 as a size_t would become a huge
    // index.
    if (index < 0 || index >= static_cast<std::int32_t>(N)) {
        return nullptr;
    }
    return table[static_cast<std::size_t>(index)];
}

} // namespace

// Registers images first, then effects, then sounds. The loops run to the counts of the id lists,
// not to the table sizes; an id beyond its table gets null from the lookup instead of reading past
// the end.
PlayerResource::PlayerResource() {
    for (std::int32_t i = 0; i < PlayerImage::count; ++i) {
        // An empty slot is skipped, so nothing is set for ids 37 to 39 and code that asks for one
        // of them must not expect an image from here.
        if (const char16_t* name = imageFile(i)) {
            setImage(i, vx::makeShared<vx::game::FileImage>(name));
        }
    }
    for (std::int32_t i = 0; i < PlayerEffect::count; ++i) {
        // The same skip keeps the null name at id 96 away from loadEffect.
        if (const char16_t* name = effectFile(i)) {
            loadEffect(i, name);
        }
    }
    for (std::int32_t i = 0; i < PlayerSE::count; ++i) {
        // No null test is made here, unlike in the loops above: all 46 slots of the sound table
        // carry a name. A null entry added there would be handed straight to setFileName.
        setFileName(i, soundFile(i));
    }
}

// The returned name is a string literal that lives as long as the program, so the caller neither
// copies nor frees it. Test it for null before use.
const char16_t* PlayerResource::imageFile(std::int32_t index) {
    return entry(imageFiles, index);
}

const char16_t* PlayerResource::effectFile(std::int32_t index) {
    return entry(effectFiles, index);
}

const char16_t* PlayerResource::soundFile(std::int32_t index) {
    return entry(soundFiles, index);
}

} // namespace tesk
