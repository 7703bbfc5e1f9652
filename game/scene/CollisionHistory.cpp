/*
 * Keeps a dated list of hit characters against a frame counter it only borrows. An attack adds a
 * character on a hit, drops expired entries, and asks contains() before hitting again.
 */
#include "game/scene/CollisionHistory.h"

#include "game/scene/Character.h"
#include "game/scene/GameScene.h"

#include <algorithm>
#include <utility>

namespace tesk {

CollisionHistory::CollisionHistory(GameScene& scene) : frames_(&scene.playFrames) {}

void CollisionHistory::add(vx::SharedPtr<Character> character) {
    entries_.push_back({std::move(character), now()});
}

void CollisionHistory::forgetOlderThan(std::int32_t frames) {
    const std::int32_t current = now();
    std::erase_if(entries_, [&](const Entry& entry) { return current - entry.frame > frames; });
}

// Compares identity, so a character added twice stays listed until its newest entry expires.
bool CollisionHistory::contains(const Character* character) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.character.get() == character; });
}

void CollisionHistory::delayOneFrame() {
    for (Entry& entry : entries_) {
        // Moving the date along with the counter keeps current - entry.frame unchanged.
        ++entry.frame;
    }
}

} // namespace tesk
