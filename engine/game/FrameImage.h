#pragma once
// Window frames assembled from a 64 x 64 tile sheet (a 4 x 4 grid of 16 x 16 tiles): corners,
// edges, fill, and dividers that cross the frame at chosen columns and rows.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

#include <cstdint>
#include <span>

namespace vx::game {

// A composite of 34 x rows cells of 16 x 16 (544 x 16 rows pixels). rows of 0 or less gives an
// image of 544 x 0 without cells.
SharedPtr<Image> makeFrameImage(const SharedPtr<Image>& sheet, std::int32_t rows,
                                std::span<const std::int32_t> dividerColumns,
                                std::span<const std::int32_t> dividerRows);

} // namespace vx::game
