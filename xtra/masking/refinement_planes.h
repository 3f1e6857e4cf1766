// The two cell planes a refinement pass works on. Column x of a plane starts at cell
// x * stride and holds its `height` cells next to each other (a cell per stored row), so the
// passes run down columns. A pass computes into `mask2` from `mask` and copies the result back,
// reading and writing only the cells of the frame's `width` columns and `height` rows.
#pragma once

#include <cstdint>

namespace velantor {

struct RefinementPlanes {
  std::uint8_t* mask = nullptr;
  std::uint8_t* mask2 = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;

  std::uint8_t* MaskColumn(std::int32_t x) const { return mask + std::int64_t{x} * stride; }
  std::uint8_t* Mask2Column(std::int32_t x) const { return mask2 + std::int64_t{x} * stride; }
};

class FrameStore;

// The store's planes `mask` and `mask2` with the current frame's geometry. A frame that has no
// cells (before the first capture, or a refused format) gives 0 x 0.
RefinementPlanes FramePlanes(FrameStore& store);

// Whether there is any cell to work on: both planes present, width and height at least 1 and
// each column fits its stride. Passes given anything else touch nothing.
bool HasCells(const RefinementPlanes& planes);

// Copies the frame's cells of one plane into the other.
void CopyFrameCells(const RefinementPlanes& planes, const std::uint8_t* from, std::uint8_t* to);

}  // namespace velantor
