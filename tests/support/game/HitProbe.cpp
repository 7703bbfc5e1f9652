/*
 * Copies rectangles out of the scene's hit manager, so the results stay valid after its lists are
 * emptied.
 */
#include "tests/support/game/HitProbe.h"

#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

namespace tesk::test {

std::vector<WorldRect> defencesOf(GameScene& scene, HitManager::Defences list, const Character& owner) {
    std::vector<WorldRect> rects;
    for (const auto& defence : scene.hitManager().defences(list)) {
        // Owners are compared by address, so an equal-looking character does not match.
        if (defence->owner == &owner) {
            rects.push_back(defence->rect());
        }
    }
    return rects;
}

int playerListsOf(GameScene& scene, const Character& owner) {
    using D = HitManager::Defences;
    int bits = 0;
    const D lists[] = {D::player1, D::player2, D::player3};
    for (int i = 0; i < 3; ++i) {
        if (!defencesOf(scene, lists[i], owner).empty()) {
            // Rectangles in lists 1 and 3 give 1 | 4 = 5; none at all gives 0.
            bits |= 1 << i;
        }
    }
    return bits;
}

// Unlike the defences, these are not filtered by owner.
std::vector<WorldRect> attacksIn(GameScene& scene, HitManager::Attacks list) {
    std::vector<WorldRect> rects;
    for (const auto& attack : scene.hitManager().attacks(list)) {
        rects.push_back(attack->rect());
    }
    return rects;
}

} // namespace tesk::test
