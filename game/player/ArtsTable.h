#pragma once
// Every art with its development level, held by the scene. Walks visit the arts in one fixed
// order, which is also the order of the save file's level block.
#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace tesk {

class PlayerArtsInfo;
struct ArtsPrerequisite;

inline constexpr int artsCount = 54;
inline constexpr int maxArtsLevel = 3;

// The walk order of the table and of the save file's levels.
inline constexpr std::array<int, artsCount> artsOrder = {
    1270, 90,   1230, 50,   10,   60,     1080, 20,   70,     1090, 30,   1260, 80,   1220,
    40,   1070, 210,  220,  230,  240,    250,  260,  270,    410,  1480, 420,  1490, 430,
    440,  450,  460,  470,  480,  100010, 1010, 1450, 1020,   1030, 1040, 1050, 1210, 1240,
    1250, 1280, 1290, 1410, 1420, 1430,   1440, 1460, 101010, 1470, 1500, 1510};

// Position of an id in artsOrder; -1 for an id that is no art.
constexpr int artsOrderIndex(int id) {
    for (int i = 0; i < artsCount; ++i) {
        if (artsOrder[static_cast<std::size_t>(i)] == id) {
            return i;
        }
    }
    return -1;
}
constexpr bool isArtsId(int id) {
    return artsOrderIndex(id) >= 0;
}

// The development step from level: refused at the top level, when mana is short of the step's price
// or a prerequisite (id, level) is not met by levelOf.
bool canRaiseArt(int level, std::span<const int, 3> costs, int mana,
                 std::span<const ArtsPrerequisite> prerequisites, const std::function<int(int)>& levelOf);

class ArtsTable {
public:
    struct Entry {
        vx::SharedPtr<PlayerArtsInfo> definition;
        std::int32_t level = 0;
    };
    using Entries = std::array<Entry, artsCount>;

    // Every art at its starting level.
    ArtsTable();

    Entry* find(int id);
    const Entry* find(int id) const;
    // 0 for an id that is not in the table.
    int getLevel(int id) const;
    // Empty for an id that is not in the table.
    vx::SharedPtr<PlayerArtsInfo> getInfo(int id) const;

    // Raises the art one level and pays for it; false, changing nothing, when canRaiseArt refuses.
    bool raise(int id, std::int32_t& mana);

    // In artsOrder.
    Entries::iterator begin() { return entries_.begin(); }
    Entries::iterator end() { return entries_.end(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

} // namespace tesk
