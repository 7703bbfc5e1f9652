/*
 * Computes input timing, arts slot choice, struggling, equipment modifiers and SP from plain
 * arguments, keeping nothing between calls. The hold counter, tap timer, struggle and SP remainder
 * therefore live with the caller, who feeds each result back in on the next frame. Except for the
 * volume falloff the arithmetic is integer, so divisions truncate. Equipment is tested by presence
 * through holdsItem, so a second copy of an item adds nothing.
 */
#include "game/player/PlayerRules.h"

#include <algorithm>

namespace tesk {

std::int32_t nextHoldCounter(std::int32_t counter, bool down, bool hitStop) {
    if (hitStop) {
        if (down && counter == 0) {
            return -1;
        }
        // A key already held may be released during hit-stop, but a stored -1 fails this test and
        // survives, so even a tap that ends inside the stop is reported later: 0, -1, -1, then 1
        // on the first free frame.
        if (!down && counter > 0) {
            return 0;
        }
        return counter;
    }
    if (counter == -1) {
        return 1;
    }
    return down ? counter + 1 : 0;
}

std::int32_t nextTapTimer(std::int32_t timer, bool leftHeld, bool rightHeld, bool leftPressed,
                          bool rightPressed) {
    // Both keys held is the one way back to 0. Letting go of one of them then starts the timer for
    // the other without a new press.
    if (leftHeld && rightHeld) {
        timer = 0;
    } else if (leftPressed || (leftHeld && timer == 0)) {
        timer = -1;
    } else if (rightPressed || (rightHeld && timer == 0)) {
        timer = 1;
    }
    if (timer < 0) {
        // The frame of the press is counted too, so a Left press leaves -2, not -1. The limit
        // keeps a long idle stretch from counting on without end.
        return std::max(timer - 1, -tapTimerLimit);
    }
    if (timer > 0) {
        return std::min(timer + 1, tapTimerLimit);
    }
    return 0;
}

bool tapWindowOpen(std::int32_t timer, bool toLeft) {
    // The value of a press 13 frames ago is 14 before this frame's nextTapTimer, which still
    // passes. After that call a fresh press already reads 2, so testing then would accept a single
    // tap.
    return toLeft ? (-15 < timer && timer < -1) : (1 < timer && timer < 15);
}

std::int32_t directionSlot(bool sideHeld, bool upHeld, bool downHeld) {
    const std::int32_t base = sideHeld ? 0 : 3;
    if (downHeld) {
        return base;
    }
    return upHeld ? base + 1 : base + 2;
}

std::int32_t chooseArtsSlot(std::int32_t direction, const std::array<bool, 6>& filled) {
    if (filled[static_cast<std::size_t>(direction)]) {
        return direction;
    }
    // Only the side slots 0 to 2 fall back, for example side with Up from 1 to 4. The direction
    // must be 0 to 5, as it indexes the array unchecked.
    if (direction < 3 && filled[static_cast<std::size_t>(direction + 3)]) {
        return direction + 3;
    }
    return -1;
}

std::int32_t struggleGain(std::int32_t boundFrames, std::int32_t boundFramesWithoutSp) {
    // Running out of SP for over 120 frames switches to its own ramp: 180 such frames give 10 per
    // press, 300 or more give 30.
    if (boundFramesWithoutSp > 120) {
        return std::min((boundFramesWithoutSp - 120) / 6, 30);
    }
    return std::min(boundFrames - 30, 30);
}

std::int32_t decayedStruggle(std::int32_t progress, std::int32_t boundFrames) {
    // The loss per frame shrinks the longer she is bound: 7 at frame 0, 5 at frame 300, and 1 from
    // frame 755 on.
    return std::max(progress - 1 - std::max(180 - boundFrames / 5, 0) / 30, 0);
}

bool holdsItem(std::span<const std::int32_t> equipment, std::int32_t itemId) {
    return std::find(equipment.begin(), equipment.end(), itemId) != equipment.end();
}

std::int32_t baseDealtDamagePercent(std::span<const std::int32_t> equipment) {
    std::int32_t percent = 100;
    if (holdsItem(equipment, Item::power)) {
        percent += 5;
    }
    if (holdsItem(equipment, Item::heavy)) {
        percent -= 20;
    }
    return percent;
}

std::int32_t dealtDamagePercent(std::span<const std::int32_t> equipment, std::int32_t artsType) {
    std::int32_t percent = baseDealtDamagePercent(equipment);
    // Bonuses are added, not multiplied: power, heavy and holy with type 6 give 100 + 5 - 20 + 20
    // = 105.
    if (holdsItem(equipment, Item::blade) && (artsType == 1 || artsType == 4)) {
        percent += 5;
    }
    if (holdsItem(equipment, Item::holy) && (artsType == 3 || artsType == 6)) {
        percent += artsType == 6 ? 20 : 15;
    }
    return percent;
}

std::int32_t takenDamagePercent(std::span<const std::int32_t> equipment) {
    std::int32_t percent = 100;
    if (holdsItem(equipment, Item::guard)) {
        percent -= 5;
    }
    if (holdsItem(equipment, Item::heavy)) {
        percent -= 10;
    }
    return percent;
}

std::int32_t scaledDamage(std::int32_t damage, std::int32_t percent) {
    // Multiplying first keeps the precision, 10 at 85 percent giving 8, but the product has to fit
    // in 32 bits.
    return std::max(1, damage * percent / 100);
}

std::int32_t maxHpFor(std::span<const std::int32_t> equipment) {
    return holdsItem(equipment, Item::hpUp) ? 1200 : 1000;
}

std::int32_t maxSpFor(std::span<const std::int32_t> equipment) {
    std::int32_t sp = 100;
    if (holdsItem(equipment, Item::spUp30)) {
        sp += 30;
    }
    if (holdsItem(equipment, Item::spUp10)) {
        sp += 10;
    }
    return sp;
}

SpRegen regeneratedSp(std::int32_t sp, std::int32_t maxSp, std::int32_t remainder, std::int32_t perSecond,
                      bool exhausted, std::int32_t heldBack) {
    // Sixty units make one SP. At 80 per second three frames yield 1, 1 and 2 SP with remainders
    // 20, 40 and 0.
    const std::int32_t units = remainder + (exhausted ? perSecond / 10 : perSecond);
    SpRegen result{std::min(maxSp, sp + units / 60), units % 60};
    const std::int32_t cap = maxSp - heldBack;
    // Held-back SP lowers the ceiling at once, cutting SP already above it: a maximum of 100 with
    // 30 held back leaves 70.
    if (result.sp > cap) {
        result.sp = std::min(maxSp, cap);
    }
    return result;
}

std::int32_t keptSpellHeldSp(std::int32_t kind) {
    static constexpr std::array<std::int32_t, 9> held{25, 30, 30, 28, 28, 28, 28, 90, 0};
    if (kind < 0 || kind >= static_cast<std::int32_t>(held.size())) {
        return 0;
    }
    return held[static_cast<std::size_t>(kind)];
}

std::int32_t reviveThreshold(std::int32_t downedHp) {
    // 0 HP needs 120 progress and -40 HP needs 130.
    return 120 - downedHp / 4;
}

float distanceVolume(float distance) {
    // Full 0.8 up to a distance of 800, then inversely falling, 0.4 at 1600.
    return 0.8f / std::max(distance * 0.00125f, 1.0f);
}

} // namespace tesk
