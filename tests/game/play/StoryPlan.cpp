#include "tests/game/play/StoryPlan.h"

namespace tesk::test {

void planTheStory(Autopilot& pilot, bool errands) {
    // The grassland east along its joints between the near and middle layers, with a climb to the
    // item on the far layer's tower; the trigger lies past 24250.
    pilot.addLeg({101,
                  {{5400, 0},
                   {7800, 1},
                   {9900, 0},
                   {12000, 1},
                   {14100, 0},
                   {16200, 1},
                   {16200, 2},
                   {14700, 2, 480.0f},
                   {16200, 1},
                   {25000, 1}}});
    // The base: the save point, then the map to the woods.
    pilot.addLeg({0, {{7600, 0}}, LegEnd::worldMap});
    pilot.addMapChoice(1);
    // The woods: up the layers at their links, then east to the arena.
    pilot.addLeg({1, {{10150, 4}, {11150, 5}, {13150, 6}, {29400, 6}}});
    // Back at the base after the Mill: save again, then the cave.
    pilot.addLeg({0, {{7600, 0}}, LegEnd::worldMap});
    pilot.addMapChoice(2);
    if (!errands) {
        return;
    }
    pilot.addLeg({2, {{18300, 4}}, LegEnd::menu});
    for (Errand errand : {Errand::equip, Errand::develop, Errand::assign, Errand::toTitle}) {
        pilot.addErrand(errand);
    }
    // Slot 1 loaded at the base, then the woods once more, towards their first slimes.
    pilot.addLeg({0, {}, LegEnd::worldMap});
    pilot.addMapChoice(1);
    pilot.addLeg({1, {{10150, 4}}});
}

Leg caveRound() {
    return {2, {{18300, 4}, {200, 4}}, LegEnd::stay, true};
}

} // namespace tesk::test
