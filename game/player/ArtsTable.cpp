/*
 * Keeps the level of each art in a fixed array and decides whether the next level can be bought.
 * The constructor puts each row at its artsOrderIndex and find uses the same index, so the walk
 * order does not depend on the order of the rows. raise checks with canRaiseArt against the
 * table's own levels before it changes anything.
 */
#include "game/player/ArtsTable.h"

#include "game/player/PlayerArtsInfo.h"

#include <algorithm>
#include <cassert>

namespace tesk {

bool canRaiseArt(int level, std::span<const int, 3> costs, int mana,
                 std::span<const ArtsPrerequisite> prerequisites, const std::function<int(int)>& levelOf) {
    // The level is tested before the price is read, because costs has entries 0 to 2 only. Mana
    // equal to the price is enough.
    if (level < 0 || level >= maxArtsLevel || mana < costs[static_cast<std::size_t>(level)]) {
        return false;
    }
    // Id 0 marks an unused place and passes; the other prerequisites must all be met.
    return std::all_of(prerequisites.begin(), prerequisites.end(),
                       [&](const ArtsPrerequisite& p) { return p.id == 0 || levelOf(p.id) >= p.level; });
}

ArtsTable::ArtsTable() {
    for (const ArtsRow& row : artsRows()) {
        const int index = artsOrderIndex(row.id);
        // Each row id has to appear in artsOrder, since -1 is no array position.
        assert(index >= 0);
        entries_[static_cast<std::size_t>(index)] = Entry{makeArtsInfo(row.id), row.startLevel};
    }
}

ArtsTable::Entry* ArtsTable::find(int id) {
    const int index = artsOrderIndex(id);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

const ArtsTable::Entry* ArtsTable::find(int id) const {
    return const_cast<ArtsTable*>(this)->find(id);
}

int ArtsTable::getLevel(int id) const {
    const Entry* entry = find(id);
    return entry == nullptr ? 0 : entry->level;
}

vx::SharedPtr<PlayerArtsInfo> ArtsTable::getInfo(int id) const {
    const Entry* entry = find(id);
    return entry == nullptr ? vx::SharedPtr<PlayerArtsInfo>{} : entry->definition;
}

bool ArtsTable::raise(int id, std::int32_t& mana) {
    Entry* entry = find(id);
    if (entry == nullptr) {
        return false;
    }
    const ArtsRow& row = entry->definition->row();
    if (!canRaiseArt(entry->level, row.costs, mana, row.prerequisites,
                     [this](int other) { return getLevel(other); })) {
        return false;
    }
    // The price belongs to the level before the step, so it is taken before the increment: art 20
    // pays 300 to go from 0 to 1, then 800.
    mana -= row.costs[static_cast<std::size_t>(entry->level)];
    ++entry->level;
    return true;
}

} // namespace tesk
