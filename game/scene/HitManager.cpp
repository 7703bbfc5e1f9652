/*
 * Sorts the frame's rectangles into lists by side and finds the pairs that hit. resolve picks the
 * defence lists each attack may reach, scan walks one list while the attack stays active, and
 * testPair filters a pair and calls its callbacks. Rectangles must be registered after clear and
 * before resolve; resolving_ backs this with asserts. Each attack's history keeps it from hitting
 * the same owner again.
 */
#include "game/scene/HitManager.h"

#include "game/scene/AttackRect.h"
#include "game/scene/Character.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"

#include <cassert>
#include <initializer_list>

namespace tesk {

namespace {

// The first three values index attacks_ directly and must keep the order of HitManager::Attacks.
// none would index past the end, so it is filtered out before the cast.
enum class Side { player, enemy, neutral, none };

Side sideOf(std::uint8_t kind) {
    switch (kind) {
    case RectKind::player:
    case RectKind::player2:
        return Side::player;
    case RectKind::enemy:
    case RectKind::enemyEvadable:
        return Side::enemy;
    case RectKind::neutral:
    case RectKind::neutralEvadable:
        return Side::neutral;
    default:
        return Side::none;
    }
}

// Reaction type of a binding attack, which alone reaches a held heroine.
constexpr std::uint8_t bindReaction = 4;

bool overlapsStrictly(const AttackRect& a, const DefenceRect& d) {
    // Touching edges do not count: an attack from 0 to 10 misses a defence starting at 10, since
    // 10 > 10 is false. A zero-width defence at 5 is still hit.
    return d.x + d.w > a.x && a.x + a.w > d.x && d.y + d.h > a.y && a.y + a.h > d.y;
}

} // namespace

void HitManager::addAttackRect(const vx::SharedPtr<AttackRect>& rect) {
    assert(!resolving_ && "no rectangle may be registered during the hit pass");
    const Side side = sideOf(rect->kind);
    if (side != Side::none) {
        attacks_[static_cast<std::size_t>(side)].push_back(rect);
    }
}

void HitManager::addDefenceRect(const vx::SharedPtr<DefenceRect>& rect) {
    assert(!resolving_ && "no rectangle may be registered during the hit pass");
    switch (sideOf(rect->kind)) {
    case Side::player:
        // The same rectangle sits in three lists, but an attack scans just one of them, so it is
        // not tested twice.
        for (Defences which : {Defences::player1, Defences::player2, Defences::player3}) {
            list(which).push_back(rect);
        }
        break;
    case Side::enemy:
        list(Defences::enemy).push_back(rect);
        break;
    case Side::neutral:
        list(Defences::neutral).push_back(rect);
        break;
    case Side::none:
        break;
    }
}

void HitManager::addEvadingDefenceRect(const vx::SharedPtr<DefenceRect>& rect) {
    assert(!resolving_ && "no rectangle may be registered during the hit pass");
    // Rectangles of other sides are ignored here, not passed on to their own lists.
    if (sideOf(rect->kind) == Side::player) {
        list(Defences::player1).push_back(rect);
        list(Defences::player3).push_back(rect);
    }
}

void HitManager::addBoundDefenceRect(const vx::SharedPtr<DefenceRect>& rect) {
    assert(!resolving_ && "no rectangle may be registered during the hit pass");
    if (sideOf(rect->kind) == Side::player) {
        list(Defences::player3).push_back(rect);
    }
}

void HitManager::clear() {
    assert(!resolving_ && "the hit lists may not be cleared during the hit pass");
    // Clearing a vector keeps its capacity, so the next frame's registrations can reuse the
    // memory.
    for (auto& attacks : attacks_) {
        attacks.clear();
    }
    for (auto& defences : defences_) {
        defences.clear();
    }
}

void HitManager::resolve() {
    resolving_ = true;
    // Player attacks go first. If their callbacks deactivate an enemy's attack rectangle, it no
    // longer hits anything in this pass.
    forEachAttack(Attacks::player, [this](const vx::SharedPtr<AttackRect>& attack) {
        scan(attack, Defences::enemy);
        scan(attack, Defences::neutral);
    });
    forEachAttack(Attacks::enemy, [this](const vx::SharedPtr<AttackRect>& attack) {
        // Tested before the reaction type, so an evadable binding attack scans list 2 and cannot
        // reach a held heroine, who is only in list 3.
        if (attack->kind == RectKind::enemyEvadable) {
            scan(attack, Defences::player2);
        } else if (attack->reactionType == bindReaction) {
            scan(attack, Defences::player3);
        } else {
            scan(attack, Defences::player1);
        }
        scan(attack, Defences::neutral);
    });
    forEachAttack(Attacks::neutral, [this](const vx::SharedPtr<AttackRect>& attack) {
        // The reaction type is not consulted, so a neutral attack never reaches a held heroine.
        scan(attack, attack->kind == RectKind::neutralEvadable ? Defences::player2 : Defences::player1);
        scan(attack, Defences::enemy);
        scan(attack, Defences::neutral);
    });
    resolving_ = false;
}

// The walks go by index over the sizes taken before them and hold their own references, so even a
// registration from a callback (refused by assert) cannot invalidate them.
template <class Visit>
void HitManager::forEachAttack(Attacks which, Visit visit) const {
    const std::size_t count = attacks(which).size();
    for (std::size_t i = 0; i < count; ++i) {
        const vx::SharedPtr<AttackRect> attack = attacks(which)[i];
        visit(attack);
    }
}

void HitManager::scan(const vx::SharedPtr<AttackRect>& attack, Defences which) const {
    const std::size_t count = defences(which).size();
    // The active flag is read again for every defence, so a callback that switches the attack off
    // ends the scan at once.
    for (std::size_t i = 0; i < count && attack->active; ++i) {
        const vx::SharedPtr<DefenceRect> defence = defences(which)[i];
        if (defence->active) {
            testPair(attack, defence);
        }
    }
}

void HitManager::testPair(const vx::SharedPtr<AttackRect>& attack,
                          const vx::SharedPtr<DefenceRect>& defence) {
    // Equal levels pass: an attack of level 1 is stopped by a defence of level 2 but not by one of
    // level 1.
    if (attack->level < defence->level || !overlapsStrictly(*attack, *defence)) {
        return;
    }
    assert(defence->owner != nullptr);
    CollisionHistory& history = *attack->history;
    // The history goes by owner, not by rectangle, so a character with several overlapping defence
    // rectangles is hit once.
    if (history.contains(defence->owner)) {
        return;
    }
    // Recorded before the callbacks, so they already find the owner in the history. Pairs rejected
    // above leave no entry.
    history.add(defence->owner->sharedFromThis());
    if (attack->onHit) {
        attack->onHit(*defence);
    }
    // Runs even if the attack's callback has just deactivated either rectangle.
    if (defence->onHit) {
        defence->onHit(*attack);
    }
}

} // namespace tesk
