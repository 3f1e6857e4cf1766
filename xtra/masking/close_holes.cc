#include "masking/close_holes.h"

#include <cstring>

#include "masking/refinement_sweep.h"

namespace velantor {

namespace {
constexpr std::int32_t kReach = 2;
}  // namespace

CloseHolesRule CloseHolesRuleFor(std::int32_t howBig) {
  CloseHolesRule rule;
  rule.setAbove = 12 - 2 * std::int64_t{howBig};
  rule.clearBelow = 2 * std::int64_t{howBig} + 1;
  return rule;
}

void CloseHoles_Reference(const RefinementPlanes& planes, std::int32_t howBig) {
  if (!HasCells(planes)) return;
  const CloseHolesRule rule = CloseHolesRuleFor(howBig);
  const auto cell = [&](std::int32_t x, std::int32_t y) -> std::int64_t {
    return planes.MaskColumn(x)[y];
  };
  CopyFrameCells(planes, planes.mask, planes.mask2);
  for (std::int32_t x = 2; x <= planes.width - 3; ++x) {
    for (std::int32_t y = 2; y <= planes.height - 3; ++y) {
      std::int64_t s = 0;
      for (std::int32_t dx = -2; dx <= 2; ++dx) {
        for (std::int32_t dy = -2; dy <= 2; ++dy) {
          if ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) <= 2) s += cell(x + dx, y + dy);
        }
      }
      std::uint8_t& out = planes.Mask2Column(x)[y];
      if (s > rule.setAbove) out = 1;
      if (s < rule.clearBelow) out = 0;
    }
  }
  CopyFrameCells(planes, planes.mask2, planes.mask);
}

void CloseHoles(const RefinementPlanes& planes, std::int32_t howBig,
                const RefinementKernels& kernels) {
  if (!HasCells(planes)) return;
  const CloseHolesRule rule = CloseHolesRuleFor(howBig);
  const std::int32_t top = kReach;
  const std::int32_t bottom = planes.height - 1 - kReach;
  const std::int32_t count = bottom - top + 1;
  // Frames of four rows or fewer leave no cell to compute in any column.
  const std::int32_t lastColumn = count > 0 ? planes.width - 1 - kReach : -1;
  SweepColumns(
      planes, kReach, lastColumn, kReach,
      [&](std::int32_t x) {
        const std::uint8_t* const near[5] = {
            planes.MaskColumn(x - 2) + top, planes.MaskColumn(x - 1) + top,
            planes.MaskColumn(x) + top, planes.MaskColumn(x + 1) + top,
            planes.MaskColumn(x + 2) + top};
        CopyRows(planes, x, 0, top);
        kernels.closeHoles(near, planes.Mask2Column(x) + top, count, rule);
        CopyRows(planes, x, bottom + 1, planes.height);
      },
      [&](std::int32_t x) {
        std::memcpy(planes.MaskColumn(x) + top, planes.Mask2Column(x) + top,
                    static_cast<std::size_t>(count));
      });
}

}  // namespace velantor
