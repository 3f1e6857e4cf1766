// The cells a pass with reach d computes: columns d .. width - d - 1 and rows
// d .. height - d - 1. Reaches come from 32-bit settings whose magnitude can be 2^31, so they
// are taken in 64 bits; a range that holds no cell is empty.
#pragma once

#include <cstdint>

#include "masking/refinement_planes.h"

namespace velantor {

struct RefinementRange {
  bool empty = true;
  std::int32_t reach = 0;
  std::int32_t firstColumn = 0;
  std::int32_t lastColumn = -1;
  std::int32_t top = 0;
  std::int32_t bottom = -1;
  std::int32_t Rows() const { return bottom - top + 1; }
};

inline RefinementRange RangeWithReach(const RefinementPlanes& planes, std::int64_t reach) {
  RefinementRange range;
  if (reach < 0 || 2 * reach >= planes.width || 2 * reach >= planes.height) return range;
  range.empty = false;
  range.reach = static_cast<std::int32_t>(reach);
  range.firstColumn = range.reach;
  range.lastColumn = planes.width - range.reach - 1;
  range.top = range.reach;
  range.bottom = planes.height - range.reach - 1;
  return range;
}

}  // namespace velantor
