/*
 * Small helpers for arts that charge SP or vary their power.
 */
#include "game/saki_skill/ArtCost.h"

#include "game/player/ArtRect.h"
#include "game/player/PlayerCharacter.h"

#include <algorithm>

namespace tesk::saki_skill {

void paySp(PlayerCharacter& heroine, std::int32_t cost) {
    // The upper limit matters for a negative cost, which gives SP back: 90 plus 20 with a maximum
    // of 100 stops at 100.
    heroine.gauge = std::min(heroine.gaugeMax, heroine.gauge - cost);
}

RectSpec withPower(const RectSpec& spec, std::int32_t power) {
    RectSpec copy = spec;
    copy.attack.power = power;
    return copy;
}

} // namespace tesk::saki_skill
