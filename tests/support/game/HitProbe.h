#pragma once
// What the last hit pass of a scene held, read after a step (the lists are emptied only when the
// next update starts): the defence rectangles of one owner in each list, and the attacks.
#include "game/scene/HitManager.h"
#include "game/scene/LocalRect.h"

#include <vector>

namespace tesk {
class Character;
class GameScene;
} // namespace tesk

namespace tesk::test {

// The rectangles owner registered in that defence list (active or not).
std::vector<WorldRect> defencesOf(GameScene& scene, HitManager::Defences list, const Character& owner);
// In which of the three player lists owner has a rectangle: bit 0 list 1, bit 1 list 2, bit 2 list 3.
int playerListsOf(GameScene& scene, const Character& owner);
std::vector<WorldRect> attacksIn(GameScene& scene, HitManager::Attacks list);

} // namespace tesk::test
