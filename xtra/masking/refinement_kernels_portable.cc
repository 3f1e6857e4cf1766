#include <cstring>

#include "masking/refinement_kernels.h"
#include "masking/refinement_sweep.h"

namespace velantor {
namespace {

void CloseHolesColumn(const std::uint8_t* const near[5], std::uint8_t* out, int count,
                      const CloseHolesRule& rule) {
  const std::uint8_t* l2 = near[0];
  const std::uint8_t* l1 = near[1];
  const std::uint8_t* c = near[2];
  const std::uint8_t* r1 = near[3];
  const std::uint8_t* r2 = near[4];
  for (int i = 0; i < count; ++i) {
    const int s = c[i - 2] + c[i - 1] + c[i] + c[i + 1] + c[i + 2] + l1[i - 1] + l1[i] + l1[i + 1] +
                  r1[i - 1] + r1[i] + r1[i + 1] + l2[i] + r2[i];
    // Selects rather than branches: the tests go either way on a random mask.
    const std::uint8_t kept = s > rule.setAbove ? std::uint8_t{1} : c[i];
    out[i] = s < rule.clearBelow ? std::uint8_t{0} : kept;
  }
}

// One sweep, a column at a time: the cells two from the frame's edges are computed, the rest
// copied.
void CloseHolesPass(const RefinementPlanes& planes, const CloseHolesRule& rule) {
  constexpr std::int32_t kReach = 2;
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
        CloseHolesColumn(near, planes.Mask2Column(x) + top, count, rule);
        CopyRows(planes, x, bottom + 1, planes.height);
      },
      [&](std::int32_t x) {
        std::memcpy(planes.MaskColumn(x) + top, planes.Mask2Column(x) + top,
                    static_cast<std::size_t>(count));
      });
}

void AxisSumColumn(const std::uint8_t* left, const std::uint8_t* centre, const std::uint8_t* right,
                   int d, std::uint8_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] =
        static_cast<std::uint8_t>(centre[i] + left[i] + right[i] + centre[i - d] + centre[i + d]);
  }
}

void AxisAllSetColumn(const std::uint8_t* left, const std::uint8_t* centre,
                      const std::uint8_t* right, int d, std::uint8_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    // Bitwise, not short-circuit: on a random mask every other branch would be mispredicted.
    const bool anyZero = (centre[i] == 0) | (left[i] == 0) | (right[i] == 0) |
                         (centre[i - d] == 0) | (centre[i + d] == 0);
    out[i] = anyZero ? 0 : 1;
  }
}

void OutlineColumn(const std::uint8_t* sums, std::uint8_t* cells, int count) {
  for (int i = 0; i < count; ++i) {
    cells[i] = static_cast<std::uint8_t>((sums[i] == 1) & (cells[i] == 0));
  }
}

void BlockSumColumn(const std::uint8_t* left, const std::uint8_t* centre, const std::uint8_t* right,
                    std::uint8_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] =
        static_cast<std::uint8_t>(left[i - 1] + left[i] + left[i + 1] + centre[i - 1] + centre[i] +
                                  centre[i + 1] + right[i - 1] + right[i] + right[i + 1]);
  }
}

}  // namespace

const RefinementKernels& RefinementKernels_Portable() {
  static const RefinementKernels kernels{&CloseHolesPass, &AxisSumColumn, &AxisAllSetColumn,
                                         &OutlineColumn, &BlockSumColumn};
  return kernels;
}

}  // namespace velantor
