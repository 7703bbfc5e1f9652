#pragma once
// The heroines' pure rules: hold counters, the double-tap timer, the arts slot of a direction,
// the struggle, equipment percentages and SP regeneration. Free functions, so tables test them
// without a scene.
#include <array>
#include <cstdint>
#include <span>

namespace tesk {

// The ten action keys in the order of the scene's key mask bits.
enum class HoldKey : std::uint8_t { left, right, up, down, jump, attack, arts, exArts, swap, target };
inline constexpr std::size_t holdKeyCount = 10;

// Item ids the heroines' rules look at.
namespace Item {
inline constexpr std::int32_t guard = 2; // taken damage -5 %
inline constexpr std::int32_t power = 3; // dealt damage +5 %
inline constexpr std::int32_t spUp10 = 4;
inline constexpr std::int32_t holy = 5; // holy and magic shots
inline constexpr std::int32_t hpUp = 9;
inline constexpr std::int32_t blade = 10; // sword and blade attacks
inline constexpr std::int32_t spUp30 = 11;
inline constexpr std::int32_t heavy = 12;   // dealt -20 %, taken -10 %
inline constexpr std::int32_t feather = 14; // shorter free fall
} // namespace Item

// 1 on the frame of a press, +1 per held frame, 0 when released. During hit-stop a press is kept
// as -1 and reported as a fresh press on the first frame after it.
std::int32_t nextHoldCounter(std::int32_t counter, bool down, bool hitStop);

// The double-tap timer: -1 on a Left press (or Left held from idle), 1 on Right, 0 with both held;
// then counted away from 0 each frame, kept within +-tapTimerLimit.
inline constexpr std::int32_t tapTimerLimit = 1000;
std::int32_t nextTapTimer(std::int32_t timer, bool leftHeld, bool rightHeld, bool leftPressed,
                          bool rightPressed);
// A second press 1 to 13 frames after the first dashes: -15 < timer < -1 or 1 < timer < 15.
bool tapWindowOpen(std::int32_t timer, bool toLeft);

// Slot of a direction: with a side key 0 (Down), 1 (Up), 2; without one 3 (Down), 4 (Up), 5.
std::int32_t directionSlot(bool sideHeld, bool upHeld, bool downHeld);
// The direction's slot when it holds an art, else its fallback three slots on, else -1.
std::int32_t chooseArtsSlot(std::int32_t direction, const std::array<bool, 6>& filled);

// Struggle gained by one key press while bound.
std::int32_t struggleGain(std::int32_t boundFrames, std::int32_t boundFramesWithoutSp);
// The struggle after one frame without a press.
std::int32_t decayedStruggle(std::int32_t progress, std::int32_t boundFrames);

bool holdsItem(std::span<const std::int32_t> equipment, std::int32_t itemId);
// Percent of dealt damage by arts type (1 and 4 blades, 3 and 6 holy and magic shots).
std::int32_t dealtDamagePercent(std::span<const std::int32_t> equipment, std::int32_t artsType);
// The arts-type-independent part: items 3 and 12.
std::int32_t baseDealtDamagePercent(std::span<const std::int32_t> equipment);
std::int32_t takenDamagePercent(std::span<const std::int32_t> equipment);
// damage x percent / 100, at least 1.
std::int32_t scaledDamage(std::int32_t damage, std::int32_t percent);
std::int32_t maxHpFor(std::span<const std::int32_t> equipment);
std::int32_t maxSpFor(std::span<const std::int32_t> equipment);

// One frame of SP regeneration in sixtieths: the new SP and remainder.
struct SpRegen {
    std::int32_t sp;
    std::int32_t remainder;
};
SpRegen regeneratedSp(std::int32_t sp, std::int32_t maxSp, std::int32_t remainder, std::int32_t perSecond,
                      bool exhausted, std::int32_t heldBack);
// SP a kept spell of the kind holds back.
std::int32_t keptSpellHeldSp(std::int32_t kind);

// The help progress at which a downed heroine of that HP revives.
std::int32_t reviveThreshold(std::int32_t downedHp);
// A voice of the partner or the body at a distance from the current heroine.
float distanceVolume(float distance);

} // namespace tesk
