#pragma once
// The autopilot's plan through the story: the routes of every stage visit, the world-map choices
// and the menu errands, from a new game to the cave and back to the title.
#include "tests/support/game/Autopilot.h"

namespace tesk::test {

// Title, new game, grassland, base, woods and their bosses, base, cave; with the errands, the
// menu of the cave ends at the title.
void planTheStory(Autopilot& pilot, bool errands = true);

// Back and forth along the cave's start layer, for as long as the run lasts.
Leg caveRound();

} // namespace tesk::test
