#pragma once
// What an art costs: SP = min(max SP, SP - cost), which may leave SP below 0.
#include <cstdint>

namespace tesk {
class PlayerCharacter;
struct RectSpec;
} // namespace tesk

namespace tesk::saki_skill {

void paySp(PlayerCharacter& heroine, std::int32_t cost);
// The row with another base power (arts whose power grows with the level).
RectSpec withPower(const RectSpec& spec, std::int32_t power);

} // namespace tesk::saki_skill
