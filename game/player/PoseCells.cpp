/*
 * Picks the picture for an action's frame and keeps the cut cells for reuse. A pose table turns
 * the frame into a row index, and the cache uses that index in the cells it has cut for that table
 * and sheet. The first request for a pair cuts the whole table; later ones just look it up.
 */
#include "game/player/PoseCells.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"

#include "engine/core/MakeShared.h"
#include "engine/game/DivImage.h"

#include <algorithm>

namespace tesk {

// The search leaves out the last row and falls back to it, so that row's lastFrame is never read
// and the table needs at least one row. With limits 4, 8, 0, frame 4 gives row 0, frame 5 row 1
// and frame 9 row 2.
std::size_t PoseTable::cellIndex(std::int32_t frame) const {
    const auto found = std::find_if(cells.begin(), cells.end() - 1,
                                    [frame](const PoseCell& c) { return frame <= c.lastFrame; });
    return static_cast<std::size_t>(found - cells.begin());
}

vx::SharedPtr<vx::game::Image> PoseCache::cell(const PlayerCharacter& heroine, const PoseTable& table,
                                               std::int32_t frame) {
    // Negative ids undo ownSheet: -1 is her sheet 0 and -3 her sheet 2.
    const auto sheet =
        table.image < 0 ? heroine.getHeroineImage(-1 - table.image) : heroine.getImage(table.image);
    // Tables are matched by address, not content, so a table must stay in place as long as the
    // cache. The sheet is part of the key because two heroines can use one table with different
    // sheets.
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.table == &table && e.sheet == sheet; });
    if (entry == entries_.end()) {
        Entry made{&table, sheet, {}};
        for (const PoseCell& c : table.cells) {
            made.cells.push_back(
                vx::makeShared<vx::game::DivImage>(sheet, c.x, c.y, table.width, table.height));
        }
        entries_.push_back(std::move(made));
        // push_back may move the entries and invalidate the old iterator, so it is taken again
        // from the new end.
        entry = entries_.end() - 1;
    }
    return entry->cells[table.cellIndex(frame)];
}

void drawPose(vx::game::Graphics3D& graphics, const PlayerCharacter& heroine, const PoseTable& table,
              std::int32_t frame) {
    heroine.drawSprite(graphics, heroine.resources().poses.cell(heroine, table, frame), heroine.facingLeft);
}

} // namespace tesk
