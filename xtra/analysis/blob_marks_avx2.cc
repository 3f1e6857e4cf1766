// The AVX2 mark kernels. Eight pixels per step: the channel differences are taken on the packed
// bytes, spread to 16 bits with the fourth byte dropped, squared and summed pairwise with one
// multiply-add, and the two halves of each pixel's sum joined with one horizontal add, which
// keeps the pixels in order. Distances stay below 2^18, far inside a signed 32-bit compare.
#include <cstdint>

#include "analysis/blob_marks.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

namespace velantor {

namespace {

constexpr char kZero = -1;

// Eight 3-byte pixels: lane 0 takes bytes 0..15 (pixels 0..3 in its bytes 0..11), lane 1 bytes
// 8..23 (pixels 4..7 in its bytes 4..15), so the step reads exactly its own 24 bytes.
__attribute__((target("avx2"))) inline __m256i LoadGroup3(const std::uint8_t* p) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

__attribute__((target("avx2"))) inline __m256i LoadGroup4(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline __m256i AbsDiff(__m256i a, __m256i b) {
  return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
}

// Spreads the first and the second pair of pixels of each lane to 16-bit blue, green, red, 0.
struct Spread {
  __m256i first;
  __m256i second;
};

__attribute__((target("avx2"))) Spread SpreadFor3() {
  return Spread{_mm256_setr_epi8(0, kZero, 1, kZero, 2, kZero, kZero, kZero, 3, kZero, 4, kZero, 5,
                                 kZero, kZero, kZero, 4, kZero, 5, kZero, 6, kZero, kZero, kZero, 7,
                                 kZero, 8, kZero, 9, kZero, kZero, kZero),
                _mm256_setr_epi8(6, kZero, 7, kZero, 8, kZero, kZero, kZero, 9, kZero, 10, kZero,
                                 11, kZero, kZero, kZero, 10, kZero, 11, kZero, 12, kZero, kZero,
                                 kZero, 13, kZero, 14, kZero, 15, kZero, kZero, kZero)};
}

__attribute__((target("avx2"))) Spread SpreadFor4() {
  return Spread{_mm256_setr_epi8(0, kZero, 1, kZero, 2, kZero, kZero, kZero, 4, kZero, 5, kZero, 6,
                                 kZero, kZero, kZero, 0, kZero, 1, kZero, 2, kZero, kZero, kZero, 4,
                                 kZero, 5, kZero, 6, kZero, kZero, kZero),
                _mm256_setr_epi8(8, kZero, 9, kZero, 10, kZero, kZero, kZero, 12, kZero, 13, kZero,
                                 14, kZero, kZero, kZero, 8, kZero, 9, kZero, 10, kZero, kZero,
                                 kZero, 12, kZero, 13, kZero, 14, kZero, kZero, kZero)};
}

// The eight distances, in pixel order, from the packed absolute differences.
__attribute__((target("avx2"))) inline __m256i Distances(__m256i diff, const Spread& spread) {
  const __m256i a = _mm256_shuffle_epi8(diff, spread.first);
  const __m256i b = _mm256_shuffle_epi8(diff, spread.second);
  return _mm256_hadd_epi32(_mm256_madd_epi16(a, a), _mm256_madd_epi16(b, b));
}

__attribute__((target("avx2"))) inline std::uint8_t MaskByte(__m256i marked) {
  return static_cast<std::uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(marked)));
}

// The target color laid out like the loaded bytes: lane byte k holds raw byte k (lane 0) or
// raw byte k + 8 (lane 1, 3-byte pixels) or k (lane 1, 4-byte pixels).
__attribute__((target("avx2"))) __m256i ColorPattern(const std::uint8_t bgr[3], int bytes) {
  alignas(32) std::uint8_t pattern[32];
  for (int k = 0; k < 32; ++k) {
    const int raw = bytes == 3 ? (k < 16 ? k : k - 16 + 8) : k % 16;
    const int channel = raw % bytes;
    pattern[k] = channel < 3 ? bgr[channel] : 0;
  }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(pattern));
}

template <int kBytes>
__attribute__((target("avx2"))) inline __m256i LoadGroup(const std::uint8_t* p) {
  if constexpr (kBytes == 3) {
    return LoadGroup3(p);
  } else {
    return LoadGroup4(p);
  }
}

template <int kBytes>
__attribute__((target("avx2"))) void MarkChanged(const std::uint8_t* row,
                                                 const std::uint8_t* remembered, int groups,
                                                 std::int32_t limit, std::uint8_t* marks) {
  const Spread spread = kBytes == 3 ? SpreadFor3() : SpreadFor4();
  const __m256i bound = _mm256_set1_epi32(limit);
  for (int g = 0; g < groups; ++g) {
    const int offset = g * 8 * kBytes;
    const __m256i diff =
        AbsDiff(LoadGroup<kBytes>(row + offset), LoadGroup<kBytes>(remembered + offset));
    marks[g] = MaskByte(_mm256_cmpgt_epi32(Distances(diff, spread), bound));
  }
}

template <int kBytes>
__attribute__((target("avx2"))) void MarkColor(const std::uint8_t* row, const std::uint8_t bgr[3],
                                               int groups, std::int32_t limit,
                                               std::uint8_t* marks) {
  const Spread spread = kBytes == 3 ? SpreadFor3() : SpreadFor4();
  const __m256i bound = _mm256_set1_epi32(limit);
  const __m256i color = ColorPattern(bgr, kBytes);
  for (int g = 0; g < groups; ++g) {
    const __m256i diff = AbsDiff(LoadGroup<kBytes>(row + g * 8 * kBytes), color);
    marks[g] = MaskByte(_mm256_cmpgt_epi32(bound, Distances(diff, spread)));
  }
}

}  // namespace

void MarkChangedGroups3_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks) {
  MarkChanged<3>(row, remembered, groups, limit, marks);
}

void MarkChangedGroups4_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks) {
  MarkChanged<4>(row, remembered, groups, limit, marks);
}

void MarkColorGroups3_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks) {
  MarkColor<3>(row, bgr, groups, limit, marks);
}

void MarkColorGroups4_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks) {
  MarkColor<4>(row, bgr, groups, limit, marks);
}

}  // namespace velantor

#else

// Without x86 there is no vector code and no processor that runs it (ProcessorVariant() is
// portable there); these only keep the library complete.
namespace velantor {

namespace {

void MarkGroups(const std::uint8_t* row, const std::uint8_t* remembered, int groups, int bytes,
                const BlobPixelTest& test, std::uint8_t* marks) {
  MarkBlobRow_Portable(row, remembered, groups * 8, bytes, test, marks);
}

BlobPixelTest ChangeWithin(std::int32_t limit) {
  BlobPixelTest test;
  test.errorSquared = static_cast<std::uint64_t>(limit);
  return test;
}

BlobPixelTest ColorWithin(const std::uint8_t bgr[3], std::int32_t limit) {
  BlobPixelTest test;
  test.kind = BlobTestKind::kColor;
  test.blue = bgr[0];
  test.green = bgr[1];
  test.red = bgr[2];
  test.errorSquared = static_cast<std::uint64_t>(limit);
  return test;
}

}  // namespace

void MarkChangedGroups3_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks) {
  MarkGroups(row, remembered, groups, 3, ChangeWithin(limit), marks);
}
void MarkChangedGroups4_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks) {
  MarkGroups(row, remembered, groups, 4, ChangeWithin(limit), marks);
}
void MarkColorGroups3_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks) {
  MarkGroups(row, row, groups, 3, ColorWithin(bgr, limit), marks);
}
void MarkColorGroups4_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks) {
  MarkGroups(row, row, groups, 4, ColorWithin(bgr, limit), marks);
}

}  // namespace velantor

#endif
