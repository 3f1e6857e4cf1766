#include "masking/grow_shrink.h"

#include <cstring>

#include "masking/refinement_range.h"
#include "masking/refinement_sweep.h"

namespace velantor {

namespace {

std::int64_t DistanceOf(std::int32_t howMuch) {
  const std::int64_t d = howMuch;
  return d < 0 ? -d : d;
}

}  // namespace

void GrowShrink_Reference(const RefinementPlanes& planes, std::int32_t howMuch) {
  if (howMuch == 0 || !HasCells(planes)) return;
  const RefinementRange range = RangeWithReach(planes, DistanceOf(howMuch));
  const std::int32_t d = range.reach;
  const auto cell = [&](std::int32_t x, std::int32_t y) { return planes.MaskColumn(x)[y]; };
  CopyFrameCells(planes, planes.mask, planes.mask2);
  if (!range.empty) {
    for (std::int32_t x = range.firstColumn; x <= range.lastColumn; ++x) {
      for (std::int32_t y = range.top; y <= range.bottom; ++y) {
        const std::uint8_t here = cell(x, y);
        const std::uint8_t left = cell(x - d, y);
        const std::uint8_t right = cell(x + d, y);
        const std::uint8_t below = cell(x, y - d);
        const std::uint8_t above = cell(x, y + d);
        std::uint8_t& out = planes.Mask2Column(x)[y];
        if (howMuch > 0) {
          out = static_cast<std::uint8_t>(here + left + right + below + above);
        } else {
          out = (here != 0 && left != 0 && right != 0 && below != 0 && above != 0) ? 1 : 0;
        }
      }
    }
  }
  CopyFrameCells(planes, planes.mask2, planes.mask);
}

void GrowShrink(const RefinementPlanes& planes, std::int32_t howMuch,
                const RefinementKernels& kernels) {
  if (howMuch == 0 || !HasCells(planes)) return;
  const RefinementRange range = RangeWithReach(planes, DistanceOf(howMuch));
  const std::int32_t d = range.reach;
  SweepColumns(
      planes, range.firstColumn, range.lastColumn, d,
      [&](std::int32_t x) {
        const std::uint8_t* centre = planes.MaskColumn(x) + range.top;
        const std::uint8_t* left = planes.MaskColumn(x - d) + range.top;
        const std::uint8_t* right = planes.MaskColumn(x + d) + range.top;
        std::uint8_t* out = planes.Mask2Column(x) + range.top;
        CopyRows(planes, x, 0, range.top);
        if (howMuch > 0) {
          kernels.axisSum(left, centre, right, d, out, range.Rows());
        } else {
          kernels.axisAllSet(left, centre, right, d, out, range.Rows());
        }
        CopyRows(planes, x, range.bottom + 1, planes.height);
      },
      [&](std::int32_t x) {
        std::memcpy(planes.MaskColumn(x) + range.top, planes.Mask2Column(x) + range.top,
                    static_cast<std::size_t>(range.Rows()));
      });
}

}  // namespace velantor
