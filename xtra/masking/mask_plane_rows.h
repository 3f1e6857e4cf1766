// Moves cells between the mask plane, stored [column][stored row], and blocks of rows stored
// row after row, which the row kernels read and write. Sixteen rows at a time go through
// 16 x 16 byte transposes.
#pragma once

#include <cstdint>

#include "capture/frame_store.h"

namespace velantor {

inline constexpr int kPlaneBlockRows = 16;

// A block of up to 16 rows of cells, one row of the frame each.
using PlaneRowBlock = std::uint8_t[kPlaneBlockRows][kMaxFrameWidth];

// block[r][x] = plane[x][y0 + r] for r < rows, x < pixels.
void PlaneToRows(const std::uint8_t (*plane)[kMaxFrameHeight], int y0, int rows, int pixels,
                 PlaneRowBlock& block);

// plane[x][y0 + r] = block[r][x] for r < rows, x < pixels; nothing else is written.
void RowsToPlane(const PlaneRowBlock& block, int y0, int rows, int pixels,
                 std::uint8_t (*plane)[kMaxFrameHeight]);

}  // namespace velantor
