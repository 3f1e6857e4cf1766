// The AVX-512 refinement kernels: close holes in blocks of 64 cells; the column kernels of the
// other passes are the AVX2 ones, which already run near a plain read of their cells.
#include <initializer_list>

#include "masking/refinement_kernels.h"
#include "masking/refinement_sweep.h"
#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

constexpr int kBlock = 64;

// Compiled for AVX-512 itself (VELANTOR_AVX512_FN), and the blocks written as lambdas with the
// same target, so the compiler inlines them into the column loops.
//
// Whole blocks only, the last ending at the column's last cell and overlapping the one before
// where the count is no multiple of 64: harmless, since no block reads what another writes.
// Needs count >= kBlock.
template <typename Block>
VELANTOR_AVX512_FN inline void ForEachBlock(int count, Block block) {
  for (int i = 0; i < count; i += kBlock) block(i + kBlock <= count ? i : count - kBlock);
}

VELANTOR_AVX512_FN inline __m512i Load(const std::uint8_t* p) { return _mm512_loadu_si512(p); }
VELANTOR_AVX512_FN inline void Store(std::uint8_t* p, __m512i v) { _mm512_storeu_si512(p, v); }

VELANTOR_AVX512_FN inline __m512i SaturatingThreeDown(const std::uint8_t* p) {
  return _mm512_adds_epu8(_mm512_adds_epu8(Load(p - 1), Load(p)), Load(p + 1));
}

// The few cells above and below the computed ones, copied inline: a library call per column
// for two cells cost more than the cells.
inline void CopyFewCells(const std::uint8_t* from, std::uint8_t* to, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) to[i] = from[i];
}

// Columns of at most this many cells keep their three-cell sums on the stack, as the AVX2 pass
// does; taller ones take that pass.
constexpr std::int32_t kRingCells = 512;

// What one column of the pass reads and writes, each pointer at the column's first computed
// cell. Held in a plain struct rather than a lambda's captures by reference, so the compiler
// keeps every pointer in a register instead of reloading it on each block.
struct CloseHolesColumn {
  const std::uint8_t* l2;  // two columns left
  const std::uint8_t* c;   // the column itself
  const std::uint8_t* r1;  // one column right
  const std::uint8_t* r2;  // two columns right
  const std::uint8_t* leftSums;
  const std::uint8_t* centreSums;
  std::uint8_t* rightSums;  // written: the three-cell sums of r1
  std::uint8_t* out;
};

struct ByteThresholds {
  __m512i setFrom;   // s >= setFrom: the cell becomes 1
  __m512i keepFrom;  // s < keepFrom: the cell becomes 0
};

VELANTOR_AVX512_FN inline void CloseHolesBlock(const CloseHolesColumn& k, int i,
                                               const ByteThresholds& t) {
  const __m512i right = SaturatingThreeDown(k.r1 + i);
  Store(k.rightSums + i, right);
  __m512i s = _mm512_adds_epu8(Load(k.c + i - 2), Load(k.c + i + 2));
  s = _mm512_adds_epu8(s, _mm512_adds_epu8(Load(k.centreSums + i), Load(k.leftSums + i)));
  s = _mm512_adds_epu8(s, _mm512_adds_epu8(right, Load(k.l2 + i)));
  s = _mm512_adds_epu8(s, Load(k.r2 + i));
  const __mmask64 set = _mm512_cmpge_epu8_mask(s, t.setFrom);
  const __mmask64 keep = _mm512_cmpge_epu8_mask(s, t.keepFrom);
  Store(k.out + i,
        _mm512_maskz_mov_epi8(keep, _mm512_mask_mov_epi8(Load(k.c + i), set, _mm512_set1_epi8(1))));
}

// The column's `count` cells (count >= kBlock) in whole blocks, the last one overlapping.
VELANTOR_AVX512_FN inline void CloseHolesColumnCells(const CloseHolesColumn& k, int count,
                                                     const ByteThresholds& t) {
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) CloseHolesBlock(k, i, t);
  if (i < count) CloseHolesBlock(k, count - kBlock, t);
}

VELANTOR_AVX512_FN inline void CopyCells(const std::uint8_t* from, std::uint8_t* to, int count) {
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) Store(to + i, Load(from + i));
  if (i < count) Store(to + count - kBlock, Load(from + count - kBlock));
}

// The AVX2 pass's sweep (refinement_kernels_avx2.cc explains the ring of three-cell sums and
// why saturated byte sums decide), 64 cells a step, with the column's result copied back into
// `mask` by vector code instead of a library call per column. Thresholds a byte cannot hold
// are rare enough that they take the AVX2 pass, with its 16-bit way out, instead of a
// version of their own here.
VELANTOR_AVX512_FN void CloseHolesPass(const RefinementPlanes& planes, const CloseHolesRule& rule) {
  constexpr std::int32_t kReach = 2;
  const std::int32_t top = kReach;
  const std::int32_t bottom = planes.height - 1 - kReach;
  const std::int32_t count = bottom - top + 1;
  const bool saturatedDecides = rule.setAbove < 255 && rule.clearBelow <= 255;
  if (!saturatedDecides || count < kBlock || planes.width <= 2 * kReach ||
      planes.height > kRingCells) {
    RefinementKernels_Avx2().closeHoles(planes, rule);
    return;
  }
  const auto clampToByte = [](std::int64_t v) {
    return static_cast<char>(v < 0 ? 0 : (v > 255 ? 255 : v));
  };
  const ByteThresholds thresholds{_mm512_set1_epi8(clampToByte(rule.setAbove + 1)),
                                  _mm512_set1_epi8(clampToByte(rule.clearBelow))};

  alignas(64) std::uint8_t ring[3][kRingCells];
  const auto sumsOf = [&](std::int32_t x) { return ring[x % 3] + top; };
  for (const std::int32_t x : {1, 2}) {
    const std::uint8_t* column = planes.MaskColumn(x) + top;
    std::uint8_t* sums = sumsOf(x);
    ForEachBlock(
        count, [&](int i) VELANTOR_AVX512_FN { Store(sums + i, SaturatingThreeDown(column + i)); });
  }
  const std::int32_t below = planes.height - (bottom + 1);
  SweepColumns(
      planes, kReach, planes.width - 1 - kReach, kReach,
      [&](std::int32_t x) VELANTOR_AVX512_FN {
        const CloseHolesColumn column{planes.MaskColumn(x - 2) + top,
                                      planes.MaskColumn(x) + top,
                                      planes.MaskColumn(x + 1) + top,
                                      planes.MaskColumn(x + 2) + top,
                                      sumsOf(x - 1),
                                      sumsOf(x),
                                      sumsOf(x + 1),
                                      planes.Mask2Column(x) + top};
        CopyFewCells(column.c - top, column.out - top, top);
        CloseHolesColumnCells(column, count, thresholds);
        CopyFewCells(column.c + count, column.out + count, below);
      },
      [&](std::int32_t x) VELANTOR_AVX512_FN {
        CopyCells(planes.Mask2Column(x) + top, planes.MaskColumn(x) + top, count);
      });
}

}  // namespace

const RefinementKernels& RefinementKernels_Avx512() {
  static const RefinementKernels kernels = [] {
    RefinementKernels set = RefinementKernels_Avx2();
    set.closeHoles = &CloseHolesPass;
    return set;
  }();
  return kernels;
}

#else

const RefinementKernels& RefinementKernels_Avx512() { return RefinementKernels_Portable(); }

#endif

}  // namespace velantor
