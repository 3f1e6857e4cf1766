#include "masking/outline.h"

#include "masking/refinement_range.h"
#include "masking/refinement_sweep.h"

namespace velantor {

void Outline_Reference(const RefinementPlanes& planes, std::int32_t howWide) {
  if (howWide <= 0 || !HasCells(planes)) return;
  const RefinementRange range = RangeWithReach(planes, howWide);
  const std::int32_t w = range.reach;
  const auto cell = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
    return planes.MaskColumn(x)[y];
  };
  const auto sum = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
    return planes.Mask2Column(x)[y];
  };
  CopyFrameCells(planes, planes.mask, planes.mask2);
  if (range.empty) return;
  for (std::int32_t x = range.firstColumn; x <= range.lastColumn; ++x) {
    for (std::int32_t y = range.top; y <= range.bottom; ++y) {
      sum(x, y) = static_cast<std::uint8_t>(cell(x, y) + cell(x - w, y) + cell(x + w, y) +
                                            cell(x, y - w) + cell(x, y + w));
    }
  }
  for (std::int32_t x = range.firstColumn; x <= range.lastColumn; ++x) {
    for (std::int32_t y = range.top; y <= range.bottom; ++y) {
      cell(x, y) = (sum(x, y) == 1 && cell(x, y) == 0) ? 1 : 0;
    }
  }
}

void Outline(const RefinementPlanes& planes, std::int32_t howWide,
             const RefinementKernels& kernels) {
  if (howWide <= 0 || !HasCells(planes)) return;
  const RefinementRange range = RangeWithReach(planes, howWide);
  const std::int32_t w = range.reach;
  // Stage 2 of a column may run once stage 1 no longer reads its old cells, which is after
  // stage 1 of the column w to its right.
  SweepColumns(
      planes, range.firstColumn, range.lastColumn, w,
      [&](std::int32_t x) {
        CopyRows(planes, x, 0, range.top);
        kernels.axisSum(planes.MaskColumn(x - w) + range.top, planes.MaskColumn(x) + range.top,
                        planes.MaskColumn(x + w) + range.top, w, planes.Mask2Column(x) + range.top,
                        range.Rows());
        CopyRows(planes, x, range.bottom + 1, planes.height);
      },
      [&](std::int32_t x) {
        kernels.outline(planes.Mask2Column(x) + range.top, planes.MaskColumn(x) + range.top,
                        range.Rows());
      });
}

}  // namespace velantor
