#include "masking/soft_edge.h"

#include <cstring>

#include "masking/refinement_sweep.h"

namespace velantor {

namespace {

std::uint8_t TimesNine(std::uint8_t value) { return static_cast<std::uint8_t>(value * 9); }

}  // namespace

void SoftEdge_Reference(const RefinementPlanes& planes) {
  if (!HasCells(planes)) return;
  const std::int32_t w = planes.width;
  const std::int32_t h = planes.height;
  const auto cell = [&](std::int32_t x, std::int32_t y) { return planes.MaskColumn(x)[y]; };
  const auto out = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
    return planes.Mask2Column(x)[y];
  };
  CopyFrameCells(planes, planes.mask, planes.mask2);
  for (std::int32_t x = 1; x <= w - 2; ++x) {
    for (std::int32_t y = 1; y <= h - 2; ++y) {
      int sum = 0;
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) sum += cell(x + dx, y + dy);
      }
      out(x, y) = static_cast<std::uint8_t>(sum);
    }
  }
  // Each border cell once, also where the first and last column (or row) are the same.
  for (std::int32_t y = 1; y <= h - 2; ++y) {
    out(0, y) = TimesNine(out(0, y));
    if (w - 1 != 0) out(w - 1, y) = TimesNine(out(w - 1, y));
  }
  for (std::int32_t x = 0; x < w; ++x) {
    out(x, 0) = TimesNine(out(x, 0));
    if (h - 1 != 0) out(x, h - 1) = TimesNine(out(x, h - 1));
  }
  CopyFrameCells(planes, planes.mask2, planes.mask);
}

void SoftEdge(const RefinementPlanes& planes, const RefinementKernels& kernels) {
  if (!HasCells(planes)) return;
  const std::int32_t w = planes.width;
  const std::int32_t h = planes.height;
  const std::size_t column = static_cast<std::size_t>(h);
  SweepColumns(
      planes, 0, w - 1, 1,
      [&](std::int32_t x) {
        const std::uint8_t* in = planes.MaskColumn(x);
        std::uint8_t* out = planes.Mask2Column(x);
        if (x == 0 || x == w - 1) {
          for (std::int32_t y = 0; y < h; ++y) out[y] = TimesNine(in[y]);
          return;
        }
        if (h >= 3) {
          kernels.blockSum(planes.MaskColumn(x - 1) + 1, in + 1, planes.MaskColumn(x + 1) + 1,
                           out + 1, h - 2);
        }
        out[0] = TimesNine(in[0]);
        out[h - 1] = TimesNine(in[h - 1]);
      },
      [&](std::int32_t x) { std::memcpy(planes.MaskColumn(x), planes.Mask2Column(x), column); });
}

}  // namespace velantor
