// Moves cells between the mask plane, stored [column][stored row], and blocks of rows stored
// row after row, which the row kernels read and write, through 16 x 16 byte transposes.
//
// A block holds 64 rows: a column's 64 cells of a block fill one or two cache lines, so each
// line of the plane is fetched once per frame. With 16 rows a block, each line was fetched
// again for every 16 rows, since the 640 columns' lines do not stay in the first-level cache
// from one block to the next.
#pragma once

#include <cstdint>

#include "capture/frame_store.h"

namespace velantor {

inline constexpr int kPlaneBlockRows = 64;

// A block of up to 64 rows of cells, one row of the frame each.
using PlaneRowBlock = std::uint8_t[kPlaneBlockRows][kMaxFrameWidth];

// block[r][x] = plane[x][y0 + r] for r < rows, x < pixels.
void PlaneToRows(const std::uint8_t (*plane)[kMaxFrameHeight], int y0, int rows, int pixels,
                 PlaneRowBlock& block);

// plane[x][y0 + r] = block[r][x] for r < rows, x < pixels; nothing else is written.
void RowsToPlane(const PlaneRowBlock& block, int y0, int rows, int pixels,
                 std::uint8_t (*plane)[kMaxFrameHeight]);

}  // namespace velantor
