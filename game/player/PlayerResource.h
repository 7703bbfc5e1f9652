#pragma once
// The heroines' shared resource set: 74 images, 138 particle effects and 46 sound effects, made
// once per scene and handed to both heroines, their downed bodies and their arts.
#include "game/player/PoseCells.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

// Slots of the image table (the arts icons follow from artsIcons on).
struct PlayerImage {
    enum : std::int32_t {
        sera,
        sera2,
        seraPortraitL,
        seraPortraitM,
        saki,
        saki2,
        sakiPortraitL,
        sakiPortraitM,
        seraFace,
        seraFaceSub,
        sakiFace,
        sakiFaceSub,
        seraDamage,
        sakiDamage,
        seraNeutral,
        sakiNeutral,
        seraAttack1,
        sakiAttack1 = 28,
        help = 40,
        helpGauge,
        artsIcons,
        count = 74
    };
};

// Slots of "data/effect/<stem>.efk" that the heroine code names.
struct PlayerEffect {
    enum : std::int32_t {
        jump = 0,
        airDash2 = 2,
        target = 3,
        upArrow = 4,
        upArrowRed,
        upArrowCross,
        downArrow,
        downArrowRed,
        downArrowCross,
        wallHit = 12,
        fireKeep = 13,
        iceKeep,
        thunderKeep,
        darkKeep,
        cancel = 17,
        chainCancel,
        change,
        swapWarp,
        swapWarp2,
        dust2 = 48,
        dust3 = 49,
        dash = 85,
        revivalText = 131,
        resurrection,
        resurrectionSpark,
        spBreak = 135,
        spBreakFlash,
        spLeak,
        count = 138
    };
};

// Slots of the sound table that the heroine code names.
struct PlayerSE {
    enum : std::int32_t {
        jump = 0,
        jump2,
        swing24c,
        landing,
        step1,
        step2,
        fire01,
        freeze00,
        mecha07,
        change = 10,
        cursor02 = 22,
        recovery = 28,
        revived = 33,
        helping = 34,
        targetSet = 35,
        targetCleared,
        struggle,
        released,
        spBreak,
        boundCrash,
        warp = 43,
        count = 46
    };
};

class PlayerResource final : public ResourceManager<PlayerImage, PlayerImage::count, PlayerEffect,
                                                    PlayerEffect::count, PlayerSE, PlayerSE::count> {
public:
    // Loads every image and effect of the tables (a missing file is fatal) and names every sound.
    PlayerResource();
    // Archive names of the tables; nullptr for the slots left empty.
    static const char16_t* imageFile(std::int32_t index);
    static const char16_t* effectFile(std::int32_t index);
    static const char16_t* soundFile(std::int32_t index);

    // Pose cells cut once for both heroines' actions.
    PoseCache poses;
};

} // namespace tesk
