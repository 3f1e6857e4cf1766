#include "masking/refinement_kernels.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

constexpr int kBlock = 32;

// Columns shorter than a block go to the portable kernel whole. Longer ones are covered by
// whole blocks only: the last block ends at the column's last cell and may overlap the one
// before, which is harmless since every cell is computed from cells the kernel does not write.
// So the vector code never reads past the cells the rule names and never meets a partial block.
template <typename Block>
inline void ForEachBlock(int count, Block block) {
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) block(i);
  if (i < count) block(count - kBlock);
}

#define AVX2_FN __attribute__((target("avx2")))

AVX2_FN inline __m256i Load(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
AVX2_FN inline void Store(std::uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
AVX2_FN inline __m256i Widen(const std::uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Sums saturate at 255 here. That decides both tests exactly while setAbove < 255 and
// clearBelow <= 255: a sum that reached 255 is above every such setAbove and not below any
// such clearBelow, whatever its true value.
AVX2_FN void CloseHolesSaturating(const std::uint8_t* const near[5], std::uint8_t* out, int count,
                                  const CloseHolesRule& rule) {
  const std::int64_t setFrom = rule.setAbove < 0 ? 0 : rule.setAbove + 1;
  const std::int64_t clearFrom = rule.clearBelow < 0 ? 0 : rule.clearBelow;
  const __m256i setThreshold = _mm256_set1_epi8(static_cast<char>(setFrom));
  const __m256i keepThreshold = _mm256_set1_epi8(static_cast<char>(clearFrom));
  const __m256i one = _mm256_set1_epi8(1);
  const std::uint8_t* l2 = near[0];
  const std::uint8_t* l1 = near[1];
  const std::uint8_t* c = near[2];
  const std::uint8_t* r1 = near[3];
  const std::uint8_t* r2 = near[4];
  ForEachBlock(count, [&](int i) AVX2_FN {
    const __m256i old = Load(c + i);
    __m256i s = _mm256_adds_epu8(Load(c + i - 2), Load(c + i - 1));
    s = _mm256_adds_epu8(s, _mm256_adds_epu8(old, Load(c + i + 1)));
    s = _mm256_adds_epu8(s, _mm256_adds_epu8(Load(c + i + 2), Load(l2 + i)));
    s = _mm256_adds_epu8(s, _mm256_adds_epu8(Load(l1 + i - 1), Load(l1 + i)));
    s = _mm256_adds_epu8(s, _mm256_adds_epu8(Load(l1 + i + 1), Load(r2 + i)));
    s = _mm256_adds_epu8(s, _mm256_adds_epu8(Load(r1 + i - 1), Load(r1 + i)));
    s = _mm256_adds_epu8(s, Load(r1 + i + 1));
    // s >= t exactly when max(s, t) == s.
    const __m256i set = _mm256_cmpeq_epi8(_mm256_max_epu8(s, setThreshold), s);
    const __m256i keep = _mm256_cmpeq_epi8(_mm256_max_epu8(s, keepThreshold), s);
    Store(out + i, _mm256_and_si256(_mm256_blendv_epi8(old, one, set), keep));
  });
}

// Exact 16-bit sums (at most 13 x 255) for thresholds the saturating sums cannot decide.
AVX2_FN void CloseHolesWide(const std::uint8_t* const near[5], std::uint8_t* out, int count,
                            const CloseHolesRule& rule) {
  constexpr std::int64_t kLargestSum = 13 * 255;
  const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return static_cast<short>(v < lo ? lo : (v > hi ? hi : v));
  };
  const __m256i setAbove = _mm256_set1_epi16(clamp(rule.setAbove, -1, kLargestSum));
  const __m256i clearBelow = _mm256_set1_epi16(clamp(rule.clearBelow, 0, kLargestSum + 1));
  const __m256i one = _mm256_set1_epi16(1);
  const std::uint8_t* l2 = near[0];
  const std::uint8_t* l1 = near[1];
  const std::uint8_t* c = near[2];
  const std::uint8_t* r1 = near[3];
  const std::uint8_t* r2 = near[4];
  const auto half = [&](int i) AVX2_FN {
    const __m256i old = Widen(c + i);
    __m256i s = _mm256_add_epi16(Widen(c + i - 2), Widen(c + i - 1));
    s = _mm256_add_epi16(s, _mm256_add_epi16(old, Widen(c + i + 1)));
    s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(c + i + 2), Widen(l2 + i)));
    s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(l1 + i - 1), Widen(l1 + i)));
    s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(l1 + i + 1), Widen(r2 + i)));
    s = _mm256_add_epi16(s, _mm256_add_epi16(Widen(r1 + i - 1), Widen(r1 + i)));
    s = _mm256_add_epi16(s, Widen(r1 + i + 1));
    const __m256i set = _mm256_cmpgt_epi16(s, setAbove);
    const __m256i clear = _mm256_cmpgt_epi16(clearBelow, s);
    const __m256i value = _mm256_andnot_si256(clear, _mm256_blendv_epi8(old, one, set));
    const __m128i packed =
        _mm_packus_epi16(_mm256_castsi256_si128(value), _mm256_extracti128_si256(value, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  };
  ForEachBlock(count, [&](int i) AVX2_FN {
    half(i);
    half(i + 16);
  });
}

AVX2_FN void CloseHolesColumn(const std::uint8_t* const near[5], std::uint8_t* out, int count,
                              const CloseHolesRule& rule) {
  if (count < kBlock) {
    RefinementKernels_Portable().closeHoles(near, out, count, rule);
  } else if (rule.setAbove < 255 && rule.clearBelow <= 255) {
    CloseHolesSaturating(near, out, count, rule);
  } else {
    CloseHolesWide(near, out, count, rule);
  }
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

AVX2_FN inline __m256i ThreeDown(const std::uint8_t* p) {
  return _mm256_add_epi8(_mm256_add_epi8(Load(p - 1), Load(p)), Load(p + 1));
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
  static const RefinementKernels kernels{&CloseHolesColumn, &AxisSumColumn, &AxisAllSetColumn,
                                         &OutlineColumn, &BlockSumColumn};
  return kernels;
}

#else

const RefinementKernels& RefinementKernels_Avx2() { return RefinementKernels_Portable(); }

#endif

}  // namespace velantor
