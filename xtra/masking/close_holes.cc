#include "masking/close_holes.h"

#include "masking/refinement_planes.h"

namespace velantor {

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
  kernels.closeHoles(planes, CloseHolesRuleFor(howBig));
}

}  // namespace velantor
