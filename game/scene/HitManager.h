#pragma once
// The frame's hit pass: the attack and defence rectangles every character registered, and the
// scan that calls both callbacks of every overlapping pair of opposite sides. A heroine's defence
// is kept in up to three player lists, so dashing and held heroines are reached only by the
// attacks meant for them.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tesk {

class AttackRect;
class DefenceRect;

class HitManager {
public:
    enum class Attacks { player, enemy, neutral, count };
    enum class Defences { player1, player2, player3, enemy, neutral, count };
    using AttackList = std::vector<vx::SharedPtr<AttackRect>, vx::AllocatorForSTL<vx::SharedPtr<AttackRect>>>;
    using DefenceList =
        std::vector<vx::SharedPtr<DefenceRect>, vx::AllocatorForSTL<vx::SharedPtr<DefenceRect>>>;

    // Into the list of its side; kinds outside 0..5 are ignored.
    void addAttackRect(const vx::SharedPtr<AttackRect>& rect);
    // Player kinds go to all three player lists.
    void addDefenceRect(const vx::SharedPtr<DefenceRect>& rect);
    // A dashing heroine: player lists 1 and 3, so evadable attacks miss her.
    void addEvadingDefenceRect(const vx::SharedPtr<DefenceRect>& rect);
    // A held heroine: player list 3 only, reached by binding attacks alone.
    void addBoundDefenceRect(const vx::SharedPtr<DefenceRect>& rect);
    void clear();

    // Every attack against the defence lists of its side's opponents, in registration order.
    // Callbacks may change active flags and game state but register nothing.
    void resolve();
    // Level, strict overlap and history; then the history entry, the attack's callback and the
    // defence's.
    static void testPair(const vx::SharedPtr<AttackRect>& attack, const vx::SharedPtr<DefenceRect>& defence);

    const AttackList& attacks(Attacks list) const { return attacks_[static_cast<std::size_t>(list)]; }
    const DefenceList& defences(Defences list) const { return defences_[static_cast<std::size_t>(list)]; }

private:
    template <class Visit>
    void forEachAttack(Attacks which, Visit visit) const;
    void scan(const vx::SharedPtr<AttackRect>& attack, Defences list) const;
    DefenceList& list(Defences which) { return defences_[static_cast<std::size_t>(which)]; }

    std::array<AttackList, static_cast<std::size_t>(Attacks::count)> attacks_;
    std::array<DefenceList, static_cast<std::size_t>(Defences::count)> defences_;
    bool resolving_ = false;
};

} // namespace tesk
