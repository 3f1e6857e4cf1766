#include "masking/mask_classify.h"

#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "capture/frame_store.h"
#include "masking/mask_plane_rows.h"
#include "shell/kernel_variant.h"

namespace velantor {

namespace {

std::uint64_t SquaredDifference(std::int64_t a, std::int64_t b) {
  const std::uint64_t d = static_cast<std::uint64_t>(a > b ? a - b : b - a);
  return d * d;
}

}  // namespace

std::uint64_t SquaredTolerance(std::int32_t tolerance) {
  const std::uint64_t t = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(tolerance)));
  return t * t;
}

bool KeyFitsSixteenBitLanes(const ClassifyReference& ref) {
  constexpr std::int32_t kKeyMin = 255 - 32767;
  constexpr std::int32_t kKeyMax = 32767;
  for (std::int32_t k : {ref.keyR, ref.keyG, ref.keyB}) {
    if (k < kKeyMin || k > kKeyMax) return false;
  }
  return true;
}

void ClassifyRow_Reference(const std::uint8_t* row, const std::uint8_t* refRow,
                           const ClassifyReference& ref, std::uint64_t squaredTolerance,
                           std::uint8_t* out, int pixels, int bytesPerPixel) {
  for (int x = 0; x < pixels; ++x) {
    const std::uint8_t* s = row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
    std::int64_t r = ref.keyR;
    std::int64_t g = ref.keyG;
    std::int64_t b = ref.keyB;
    if (refRow != nullptr) {
      const std::uint8_t* q = refRow + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
      r = q[2];
      g = q[1];
      b = q[0];
    }
    // At most 3 * (2^31 + 255)^2, which 64 unsigned bits hold.
    const std::uint64_t d2 =
        SquaredDifference(s[2], r) + SquaredDifference(s[1], g) + SquaredDifference(s[0], b);
    out[x] = d2 > squaredTolerance ? 1 : 0;
  }
}

void ClassifyRowBits_Reference(const std::uint8_t* row, const std::uint8_t* refRow,
                               const ClassifyReference& ref, std::uint64_t squaredTolerance,
                               std::uint16_t* words, int wordStride, int pixels,
                               int bytesPerPixel) {
  for (int w = 0; w * 16 < pixels; ++w) {
    const int first = 16 * w;
    const int count = pixels - first < 16 ? pixels - first : 16;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(first) * bytesPerPixel;
    std::uint8_t cells[16];
    ClassifyRow_Reference(row + at, refRow != nullptr ? refRow + at : nullptr, ref,
                          squaredTolerance, cells, count, bytesPerPixel);
    std::uint16_t word = 0;
    for (int k = 0; k < count; ++k) word = static_cast<std::uint16_t>(word | cells[k] << k);
    words[static_cast<std::ptrdiff_t>(w) * wordStride] = word;
  }
}

ClassifyRowFn BestClassifyRow() {
  static const ClassifyRowFn best = PickKernel<ClassifyRowFn>({.portable = &ClassifyRow_Reference,
                                                               .avx2 = &ClassifyRow_Avx2,
                                                               .avx512 = &ClassifyRow_Avx512});
  return best;
}

void ClassifyFrame_Reference(const FrameView& geometry, const ClassifyReference& ref,
                             std::int32_t tolerance, MaskCells mask) {
  const std::uint8_t* frame = geometry.pixels;
  const std::uint64_t t2 = SquaredTolerance(tolerance);
  for (int y = 0; y < geometry.height; ++y) {
    for (int x = 0; x < geometry.width; ++x) {
      const std::ptrdiff_t p = static_cast<std::ptrdiff_t>(y) * geometry.stride +
                               static_cast<std::ptrdiff_t>(x) * geometry.bytes_per_pixel;
      std::int64_t rr = ref.keyR;
      std::int64_t gr = ref.keyG;
      std::int64_t br = ref.keyB;
      if (ref.frame != nullptr) {
        rr = ref.frame[p + 2];
        gr = ref.frame[p + 1];
        br = ref.frame[p];
      }
      const std::uint64_t d2 = SquaredDifference(frame[p + 2], rr) +
                               SquaredDifference(frame[p + 1], gr) +
                               SquaredDifference(frame[p], br);
      mask[x][y] = d2 > t2 ? 1 : 0;
    }
  }
}

void ClassifyFrame(const FrameView& geometry, const ClassifyReference& ref, std::int32_t tolerance,
                   ClassifyRowFn rowFn, MaskCells mask) {
  const std::uint8_t* frame = geometry.pixels;
  const std::uint64_t t2 = SquaredTolerance(tolerance);
  // Host thread only, like the plane itself.
  static PlaneRowBlock block;
  for (int y0 = 0; y0 < geometry.height; y0 += kPlaneBlockRows) {
    const int rows =
        geometry.height - y0 < kPlaneBlockRows ? geometry.height - y0 : kPlaneBlockRows;
    for (int r = 0; r < rows; ++r) {
      const std::ptrdiff_t rowStart = static_cast<std::ptrdiff_t>(y0 + r) * geometry.stride;
      rowFn(frame + rowStart, ref.frame != nullptr ? ref.frame + rowStart : nullptr, ref, t2,
            block[r], geometry.width, geometry.bytes_per_pixel);
    }
    RowsToPlane(block, y0, rows, geometry.width, mask);
  }
}

void ClassifyFrameInBits(const FrameView& geometry, const ClassifyReference& ref,
                         std::int32_t tolerance, ClassifyBitsRowFn rowFn, BitRowsToPlaneFn toPlane,
                         MaskCells mask) {
  const std::uint8_t* frame = geometry.pixels;
  const std::uint64_t t2 = SquaredTolerance(tolerance);
  // Host thread only, like the plane itself.
  static BitRowBlock block;
  for (int y0 = 0; y0 < geometry.height; y0 += kBitBlockRows) {
    const int rows = geometry.height - y0 < kBitBlockRows ? geometry.height - y0 : kBitBlockRows;
    for (int r = 0; r < rows; ++r) {
      const std::ptrdiff_t rowStart = static_cast<std::ptrdiff_t>(y0 + r) * geometry.stride;
      rowFn(frame + rowStart, ref.frame != nullptr ? ref.frame + rowStart : nullptr, ref, t2,
            &block[0][r], kBitBlockRows, geometry.width, geometry.bytes_per_pixel);
    }
    toPlane(block, y0, rows, geometry.width, mask);
  }
}

void ClassifyFrame(const FrameView& frame, const ClassifyReference& ref, std::int32_t tolerance,
                   MaskCells mask) {
  if (VariantRuns(KernelVariant::kAvx512)) {
    ClassifyFrameInBits(frame, ref, tolerance, &ClassifyRowBits_Avx512, &BitRowsToPlane_Avx512,
                        mask);
    return;
  }
  ClassifyFrame(frame, ref, tolerance, BestClassifyRow(), mask);
}

}  // namespace velantor
