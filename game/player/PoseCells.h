#pragma once
// Pose tables: which cell of which sheet an action shows at each frame. The cut cells are kept
// per table and sheet in the heroines' resource set, so nothing is cut while drawing.
#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vx::game {
class Graphics3D;
class Image;
} // namespace vx::game

namespace tesk {

class PlayerCharacter;

struct PoseCell {
    std::int32_t lastFrame; // shown up to this frame; the last row for every later frame
    std::int32_t x, y;
};

struct PoseTable {
    std::int32_t image; // PlayerImage id, or ownSheet(n) for the heroine's own sheet n
    std::uint32_t width, height;
    std::span<const PoseCell> cells;
    std::size_t cellIndex(std::int32_t frame) const;
};

constexpr std::int32_t ownSheet(std::int32_t index) {
    return -1 - index;
}

class PoseCache {
public:
    // The cell of the table at frame, cut from the sheet the heroine uses for it.
    vx::SharedPtr<vx::game::Image> cell(const PlayerCharacter& heroine, const PoseTable& table,
                                        std::int32_t frame);

private:
    struct Entry {
        const PoseTable* table;
        vx::SharedPtr<vx::game::Image> sheet;
        std::vector<vx::SharedPtr<vx::game::Image>> cells;
    };
    std::vector<Entry> entries_;
};

// The table's cell at frame drawn at her position and depth, mirrored by her facing.
void drawPose(vx::game::Graphics3D& graphics, const PlayerCharacter& heroine, const PoseTable& table,
              std::int32_t frame);

} // namespace tesk
