#pragma once
// The scene's common resource set: the effects and sounds every game object can start by slot
// number (hits, orbs, items, spells, the save point). Its one image slot stays empty.
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct CommonImage {
    enum : std::int32_t { none, count };
};

// Slots of "data/effect/<stem>.efk".
struct CommonEffect {
    enum : std::int32_t {
        vanish03,
        hit,
        hit04,
        smashHit,
        zakoFire,
        zakoFireHit,
        mana,
        mana1,
        mana10,
        mana100,
        getMana,
        item,
        getItem,
        dropItem,
        gate1,
        boundEffect,
        hitArmor,
        biteHit,
        hitFire,
        hitIce,
        hitThunder,
        hitWind,
        hitHoly,
        hitDark,
        hitNormal,
        stageLight,
        caveBack,
        snowFall,
        backFog,
        revival2,
        hitSmoke01,
        hitSmoke02,
        chargeNormal,
        dash,
        savePoint,
        saved,
        spellFire,
        spellIce,
        spellThunder,
        spellWind,
        spellEarth,
        spellHeal,
        spellDark,
        actFire,
        actIce,
        actThunder,
        actWind,
        actEarth,
        actHeal,
        actDark,
        fireCharge,
        iceCharge,
        thunderCharge,
        chargeWind,
        chargeEarth,
        healCharge,
        chargeDark,
        bossAura,
        alRock,
        fireballSplit,
        fireballHit5,
        count
    };
};

// Slots of "data/se/match/<stem>.wav"; save is "data/se/old/save.wav".
struct CommonSE {
    enum : std::int32_t {
        crash17,
        power32,
        pi77,
        pi77b,
        cursor22,
        coin04,
        power22,
        hitP04,
        swing24a,
        hit63,
        swing37a,
        swing37aB,
        swing35,
        hitS03a,
        hitS03b,
        hit17,
        hitS05,
        hitS03aB,
        hitS09,
        hitS11a,
        sha04,
        shoot09,
        fire01,
        fire01b,
        don14,
        swing29,
        hit56b,
        swing12,
        hit60,
        lip00,
        lip01,
        lip02,
        attack00,
        cursor32,
        cursor34,
        cursor11,
        cursor32b,
        cursor31,
        cursor34b,
        hit74a,
        sha04b,
        save,
        count
    };
};

class CommonResource final : public ResourceManager<CommonImage, CommonImage::count, CommonEffect,
                                                    CommonEffect::count, CommonSE, CommonSE::count> {
public:
    // Loads every effect (a missing one is fatal) and names every sound.
    CommonResource();

    // The archive names of the tables, in slot order.
    static const char16_t* effectFile(std::int32_t index);
    static const char16_t* soundFile(std::int32_t index);
};

} // namespace tesk
