#include <cstring>
#include <initializer_list>

#include "masking/refinement_kernels.h"
#include "masking/refinement_sweep.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

constexpr int kBlock = 32;

// Columns shorter than a block go to the portable kernel whole. Longer ones are covered by
// whole blocks only: the last block ends at the column's last cell and may overlap the one
// before, which is harmless since every cell is computed from cells the kernel does not write.
// So the vector code never reads past the cells the rule names and never meets a partial block.
// Compiled for AVX2 itself, and calling the block from one place only, so the compiler
// inlines the vector block into the loop instead of calling it once per block.
#define AVX2_FN __attribute__((target("avx2")))

template <typename Block>
AVX2_FN inline void ForEachBlock(int count, Block block) {
  for (int i = 0; i < count; i += kBlock) block(i + kBlock <= count ? i : count - kBlock);
}

AVX2_FN inline __m256i Load(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
AVX2_FN inline void Store(std::uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
AVX2_FN inline __m256i Widen(const std::uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

AVX2_FN inline __m256i ThreeDown(const std::uint8_t* p) {
  return _mm256_add_epi8(_mm256_add_epi8(Load(p - 1), Load(p)), Load(p + 1));
}

AVX2_FN inline __m256i SaturatingThreeDown(const std::uint8_t* p) {
  return _mm256_adds_epu8(_mm256_adds_epu8(Load(p - 1), Load(p)), Load(p + 1));
}

// Close holes in exact 16-bit sums (at most 13 x 255), for 16 cells from row i: the way out
// for cells whose byte sums saturated under thresholds a byte cannot hold.
struct WideCloseHolesRule {
  __m256i setAbove;
  __m256i clearBelow;
};

AVX2_FN WideCloseHolesRule WideRuleFor(const CloseHolesRule& rule) {
  constexpr std::int64_t kLargestSum = 13 * 255;
  const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return static_cast<short>(v < lo ? lo : (v > hi ? hi : v));
  };
  return {_mm256_set1_epi16(clamp(rule.setAbove, -1, kLargestSum)),
          _mm256_set1_epi16(clamp(rule.clearBelow, 0, kLargestSum + 1))};
}

AVX2_FN void CloseHolesWide16(const std::uint8_t* l2, const std::uint8_t* l1, const std::uint8_t* c,
                              const std::uint8_t* r1, const std::uint8_t* r2, std::uint8_t* out,
                              int i, const WideCloseHolesRule& rule) {
  const __m256i old = Widen(c + i);
  __m256i s = _mm256_add_epi16(Widen(c + i - 2), Widen(c + i - 1));
  s = _mm256_add_epi16(s, _mm256_add_epi16(old, Widen(c + i + 1)));
  s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(c + i + 2), Widen(l2 + i)));
  s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(l1 + i - 1), Widen(l1 + i)));
  s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(l1 + i + 1), Widen(r2 + i)));
  s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(r1 + i - 1), Widen(r1 + i)));
  s = _mm256_add_epi16(s, Widen(r1 + i + 1));
  const __m256i set = _mm256_cmpgt_epi16(s, rule.setAbove);
  const __m256i clear = _mm256_cmpgt_epi16(rule.clearBelow, s);
  const __m256i value =
      _mm256_andnot_si256(clear, _mm256_blendv_epi8(old, _mm256_set1_epi16(1), set));
  const __m128i packed =
      _mm_packus_epi16(_mm256_castsi256_si128(value), _mm256_extracti128_si256(value, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
}

// Columns of at most this many cells keep their three-cell sums on the stack; taller ones (no
// frame store plane is) take the portable pass.
constexpr std::int32_t kRingCells = 512;

// The 13 cells of a sum are the five of the cell's own column (its three-cell sum and the
// cells two up and two down), the three-cell sums of the columns beside it and the cells two
// columns away. Each column's three-cell sums thus serve three columns: they are computed once,
// while the column to the left is being computed, and kept in a ring of three columns.
//
// Sums saturate at 255. A saturated sum still decides both tests while setAbove < 255 and
// clearBelow <= 255 (it is above every such setAbove and not below any such clearBelow); a
// sum below 255 is exact, so the thresholds can be clamped into a byte. Under thresholds a
// byte cannot hold, a block where some sum saturated is summed again in 16 bits.
AVX2_FN void CloseHolesPass(const RefinementPlanes& planes, const CloseHolesRule& rule) {
  constexpr std::int32_t kReach = 2;
  const std::int32_t top = kReach;
  const std::int32_t bottom = planes.height - 1 - kReach;
  const std::int32_t count = bottom - top + 1;
  if (count < kBlock || planes.width <= 2 * kReach || planes.height > kRingCells) {
    RefinementKernels_Portable().closeHoles(planes, rule);
    return;
  }
  const auto clampToByte = [](std::int64_t v) {
    return static_cast<char>(v < 0 ? 0 : (v > 255 ? 255 : v));
  };
  const __m256i setFrom = _mm256_set1_epi8(clampToByte(rule.setAbove + 1));
  const __m256i keepFrom = _mm256_set1_epi8(clampToByte(rule.clearBelow));
  const bool saturatedDecides = rule.setAbove < 255 && rule.clearBelow <= 255;
  const WideCloseHolesRule wide = WideRuleFor(rule);
  const __m256i one = _mm256_set1_epi8(1);
  const __m256i saturated = _mm256_set1_epi8(static_cast<char>(255));

  alignas(32) std::uint8_t ring[3][kRingCells];
  const auto sumsOf = [&](std::int32_t x) { return ring[x % 3] + top; };
  for (const std::int32_t x : {1, 2}) {
    const std::uint8_t* column = planes.MaskColumn(x) + top;
    std::uint8_t* sums = sumsOf(x);
    ForEachBlock(count, [&](int i) AVX2_FN { Store(sums + i, SaturatingThreeDown(column + i)); });
  }
  SweepColumns(
      planes, kReach, planes.width - 1 - kReach, kReach,
      [&](std::int32_t x) AVX2_FN {
        const std::uint8_t* l2 = planes.MaskColumn(x - 2) + top;
        const std::uint8_t* l1 = planes.MaskColumn(x - 1) + top;
        const std::uint8_t* c = planes.MaskColumn(x) + top;
        const std::uint8_t* r1 = planes.MaskColumn(x + 1) + top;
        const std::uint8_t* r2 = planes.MaskColumn(x + 2) + top;
        const std::uint8_t* leftSums = sumsOf(x - 1);
        const std::uint8_t* centreSums = sumsOf(x);
        std::uint8_t* rightSums = sumsOf(x + 1);
        std::uint8_t* out = planes.Mask2Column(x) + top;
        CopyRows(planes, x, 0, top);
        ForEachBlock(count, [&](int i) AVX2_FN {
          const __m256i right = SaturatingThreeDown(r1 + i);
          Store(rightSums + i, right);
          const __m256i old = Load(c + i);
          __m256i s = _mm256_adds_epu8(Load(c + i - 2), Load(c + i + 2));
          s = _mm256_adds_epu8(s, _mm256_adds_epu8(Load(centreSums + i), Load(leftSums + i)));
          s = _mm256_adds_epu8(s, _mm256_adds_epu8(right, Load(l2 + i)));
          s = _mm256_adds_epu8(s, Load(r2 + i));
          if (!saturatedDecides) {
            const __m256i full = _mm256_cmpeq_epi8(s, saturated);
            if (!_mm256_testz_si256(full, full)) {
              CloseHolesWide16(l2, l1, c, r1, r2, out, i, wide);
              CloseHolesWide16(l2, l1, c, r1, r2, out, i + 16, wide);
              return;
            }
          }
          // s >= t exactly when max(s, t) == s.
          const __m256i set = _mm256_cmpeq_epi8(_mm256_max_epu8(s, setFrom), s);
          const __m256i keep = _mm256_cmpeq_epi8(_mm256_max_epu8(s, keepFrom), s);
          Store(out + i, _mm256_and_si256(_mm256_blendv_epi8(old, one, set), keep));
        });
        CopyRows(planes, x, bottom + 1, planes.height);
      },
      [&](std::int32_t x) {
        std::memcpy(planes.MaskColumn(x) + top, planes.Mask2Column(x) + top,
                    static_cast<std::size_t>(count));
      });
}

AVX2_FN void AxisSumColumn(const std::uint8_t* left, const std::uint8_t* centre,
                           const std::uint8_t* right, int d, std::uint8_t* out, int count) {
  if (count < kBlock) {
    RefinementKernels_Portable().axisSum(left, centre, right, d, out, count);
    return;
  }
  ForEachBlock(count, [&](int i) AVX2_FN {
    const __m256i axis = _mm256_add_epi8(Load(centre + i - d), Load(centre + i + d));
    const __m256i across = _mm256_add_epi8(Load(left + i), Load(right + i));
    Store(out + i, _mm256_add_epi8(Load(centre + i), _mm256_add_epi8(axis, across)));
  });
}

AVX2_FN void AxisAllSetColumn(const std::uint8_t* left, const std::uint8_t* centre,
                              const std::uint8_t* right, int d, std::uint8_t* out, int count) {
  if (count < kBlock) {
    RefinementKernels_Portable().axisAllSet(left, centre, right, d, out, count);
    return;
  }
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi8(1);
  ForEachBlock(count, [&](int i) AVX2_FN {
    __m256i least = _mm256_min_epu8(Load(centre + i - d), Load(centre + i + d));
    least = _mm256_min_epu8(least, _mm256_min_epu8(Load(left + i), Load(right + i)));
    least = _mm256_min_epu8(least, Load(centre + i));
    Store(out + i, _mm256_andnot_si256(_mm256_cmpeq_epi8(least, zero), one));
  });
}

// In place, so an overlapping last block would read cells already rewritten: it is computed
// from the untouched cells first and stored after the others.
AVX2_FN void OutlineColumn(const std::uint8_t* sums, std::uint8_t* cells, int count) {
  if (count < kBlock) {
    RefinementKernels_Portable().outline(sums, cells, count);
    return;
  }
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi8(1);
  const auto outline = [&](int i) AVX2_FN {
    const __m256i single = _mm256_cmpeq_epi8(Load(sums + i), one);
    const __m256i empty = _mm256_cmpeq_epi8(Load(cells + i), zero);
    return _mm256_and_si256(_mm256_and_si256(single, empty), one);
  };
  const int last = count - kBlock;
  const __m256i lastBlock = outline(last);
  for (int i = 0; i < last; i += kBlock) Store(cells + i, outline(i));
  Store(cells + last, lastBlock);
}

AVX2_FN void BlockSumColumn(const std::uint8_t* left, const std::uint8_t* centre,
                            const std::uint8_t* right, std::uint8_t* out, int count) {
  if (count < kBlock) {
    RefinementKernels_Portable().blockSum(left, centre, right, out, count);
    return;
  }
  ForEachBlock(count, [&](int i) AVX2_FN {
    const __m256i sum = _mm256_add_epi8(ThreeDown(left + i), ThreeDown(centre + i));
    Store(out + i, _mm256_add_epi8(sum, ThreeDown(right + i)));
  });
}

#undef AVX2_FN

}  // namespace

const RefinementKernels& RefinementKernels_Avx2() {
  static const RefinementKernels kernels{&CloseHolesPass, &AxisSumColumn, &AxisAllSetColumn,
                                         &OutlineColumn, &BlockSumColumn};
  return kernels;
}

#else

const RefinementKernels& RefinementKernels_Avx2() { return RefinementKernels_Portable(); }

#endif

}  // namespace velantor
