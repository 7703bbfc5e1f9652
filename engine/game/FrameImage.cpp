/*
 * Builds a frame by choosing one of 16 sub-images of the sheet for each cell and gathering them,
 * row by row, into one composite image. tileOf turns a cell's place and its divider flags into a
 * pixel position in the sheet, and makeFrameImage turns that position into an index into its tile
 * array. Cells with the same tile share one DivImage.
 */
#include "engine/game/FrameImage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/DivImage.h"
#include "engine/game/PluralImage.h"

#include <algorithm>
#include <array>

namespace vx::game {
namespace {

constexpr std::int32_t tileSize = 16;
constexpr std::int32_t columns = 34;
constexpr std::int32_t lastColumn = columns - 1;

struct TilePosition {
    std::int32_t x, y;
};

bool contains(std::span<const std::int32_t> list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The tile of a cell, by the first rule that applies: corners, then divider crossings and ends,
// then dividers, then edges, then the fill.
TilePosition tileOf(std::int32_t column, std::int32_t row, std::int32_t lastRow, bool dividerColumn,
                    bool dividerRow) {
    const bool left = column == 0;
    const bool right = column == lastColumn;
    const bool top = row == 0;
    const bool bottom = row == lastRow;
    if (left && (top || bottom)) {
        return {0, top ? 0 : 48};
    }
    if (right && (top || bottom)) {
        return {48, top ? 0 : 48};
    }
    if (dividerColumn) {
        // With 5 rows, divider column 10 and divider row 2, cell (10, 2) gives {32, 32}, (10, 0)
        // gives {32, 0}, (10, 4) gives {32, 48} and (10, 1) gives {32, 16}.
        return {32, dividerRow ? 32 : top ? 0 : bottom ? 48 : 16};
    }
    if (dividerRow) {
        return {left ? 0 : right ? 48 : 16, 32};
    }
    if (left || right) {
        return {left ? 0 : 48, 16};
    }
    return {16, top ? 0 : bottom ? 48 : 16};
}

} // namespace

SharedPtr<Image> makeFrameImage(const SharedPtr<Image>& sheet, std::int32_t rows,
                                std::span<const std::int32_t> dividerColumns,
                                std::span<const std::int32_t> dividerRows) {
    // The 16 tiles, by their position in the sheet.
    std::array<SharedPtr<Image>, 16> tiles;
    for (std::int32_t i = 0; i < 16; ++i) {
        tiles[i] = makeShared<DivImage>(sheet, i % 4 * tileSize, i / 4 * tileSize, tileSize, tileSize);
    }
    PluralImage::Parts parts;
    // A negative count would turn into a huge size in the cast for reserve; at 0 the loops add no
    // parts.
    const std::int32_t cellRows = std::max(rows, 0);
    parts.reserve(static_cast<std::size_t>(columns * cellRows));
    for (std::int32_t row = 0; row < cellRows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            const TilePosition tile =
                tileOf(column, row, rows - 1, contains(dividerColumns, column), contains(dividerRows, row));
            // The index follows the order in which tiles was filled: {48, 32} gives 32 / 16 * 4 +
            // 48 / 16 = 11.
            parts.push_back(
                {tiles[tile.y / tileSize * 4 + tile.x / tileSize], column * tileSize, row * tileSize});
        }
    }
    const ImageSize size{columns * tileSize, static_cast<std::uint32_t>(cellRows * tileSize)};
    return makeShared<PluralImage>(std::move(parts), size);
}

} // namespace vx::game
