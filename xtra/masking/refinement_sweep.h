// The column-by-column sweep the fast passes share. It keeps the double buffering of the
// passes (every cell is computed from the plane as it was before the pass) while touching each
// column about once: column x of `mask2` is computed from `mask`, and column x - reach is
// finished (copied back into `mask`, or whatever the pass's last stage does) as soon as no
// later column needs its old `mask` cells, which is once column x, `reach` columns on, has
// been computed.
#pragma once

#include <cstring>

#include "masking/refinement_planes.h"

namespace velantor {

// Copies the cells of rows [from, to) of column x from `mask` into `mask2`.
inline void CopyRows(const RefinementPlanes& planes, std::int32_t x, std::int32_t from,
                     std::int32_t to) {
  if (to > from) {
    std::memcpy(planes.Mask2Column(x) + from, planes.MaskColumn(x) + from,
                static_cast<std::size_t>(to - from));
  }
}

// Columns firstColumn..lastColumn are changed by the pass: computeColumn(x) writes all
// `height` cells of column x of `mask2`, reading `mask` no more than `reach` columns away, and
// finishColumn(x) brings the column's result into `mask`. The other columns of `mask2` get a
// copy of `mask`. An empty column range (lastColumn < firstColumn) changes nothing.
template <typename ComputeColumn, typename FinishColumn>
void SweepColumns(const RefinementPlanes& planes, std::int32_t firstColumn, std::int32_t lastColumn,
                  std::int32_t reach, ComputeColumn computeColumn, FinishColumn finishColumn) {
  const auto changed = [&](std::int32_t x) { return x >= firstColumn && x <= lastColumn; };
  for (std::int32_t x = 0; x < planes.width; ++x) {
    if (changed(x)) {
      computeColumn(x);
    } else {
      CopyRows(planes, x, 0, planes.height);
    }
    if (changed(x - reach)) finishColumn(x - reach);
  }
  for (std::int32_t x = planes.width - reach; x < planes.width; ++x) {
    if (changed(x)) finishColumn(x);
  }
}

}  // namespace velantor
