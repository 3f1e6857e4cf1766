#include "drawdib_rows.h"

#if VELANTOR_DRAWDIB_X86

#include <immintrin.h>

namespace vfw_draw {
namespace {

constexpr std::size_t kBlock = 8;

// 12 bytes of red, green, blue at the start of each 128-bit half, stored as 24 bytes: the
// halves' first three words are brought together, then exactly 24 bytes are written.
__attribute__((target("avx2"))) void StoreTwelveTwelve(__m256i rgb, std::uint8_t* destination) {
  const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  const __m256i packed = _mm256_permutevar8x32_epi32(rgb, together);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm256_castsi256_si128(packed));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + 16),
                   _mm256_extracti128_si256(packed, 1));
}

// Eight pixels as 32-bit words, blue, green, red, ignored (four in each 128-bit half), stored as
// 24 bytes of red, green, blue.
__attribute__((target("avx2"))) void StoreEightAsRgb(__m256i words, std::uint8_t* destination) {
  const __m256i toRgb = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                         1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  StoreTwelveTwelve(_mm256_shuffle_epi8(words, toRgb), destination);
}

}  // namespace

__attribute__((target("avx2"))) void GatherRowToRgb_Avx2(const std::uint8_t* sourceRow,
                                                         const std::int64_t* columnOffsets,
                                                         std::size_t wordColumns,
                                                         std::uint8_t* destination,
                                                         std::size_t count) {
  const auto* base = reinterpret_cast<const int*>(sourceRow);
  const std::size_t vectorColumns = wordColumns < count ? wordColumns : count;
  std::size_t k = 0;
  for (; k + kBlock <= vectorColumns; k += kBlock) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columnOffsets + k));
    const __m256i second =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columnOffsets + k + 4));
    const __m128i low = _mm256_i64gather_epi32(base, first, 1);
    const __m128i high = _mm256_i64gather_epi32(base, second, 1);
    StoreEightAsRgb(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1),
                    destination + 3 * k);
  }
  GatherRowToRgb_Reference(sourceRow, columnOffsets + k, 0, destination + 3 * k, count - k);
}

namespace {

// Eight 3-byte pixels at `source` (4 to each 128-bit half, in its first 12 bytes) stored as 24
// bytes of red, green, blue. Reads 28 bytes.
__attribute__((target("avx2"))) void CopyEightBgrAsRgb(const std::uint8_t* source,
                                                       std::uint8_t* destination) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 12));
  const __m256i pixels = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  const __m256i toRgb = _mm256_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, -1, -1, -1, -1, 2, 1,
                                         0, 5, 4, 3, 8, 7, 6, 11, 10, 9, -1, -1, -1, -1);
  StoreTwelveTwelve(_mm256_shuffle_epi8(pixels, toRgb), destination);
}

}  // namespace

__attribute__((target("avx2"))) void CopyBgrRowToRgb_Avx2(const std::uint8_t* source,
                                                          std::uint8_t* destination,
                                                          std::size_t count) {
  std::size_t k = 0;
  // Each block reads 4 bytes past its 8 pixels, which must still be pixels of the row.
  for (; 3 * (k + kBlock) + 4 <= 3 * count; k += kBlock) {
    CopyEightBgrAsRgb(source + 3 * k, destination + 3 * k);
  }
  CopyBgrRowToRgb_Portable(source + 3 * k, destination + 3 * k, count - k);
}

__attribute__((target("avx2"))) void CopyBgraRowToRgb_Avx2(const std::uint8_t* source,
                                                           std::uint8_t* destination,
                                                           std::size_t count) {
  std::size_t k = 0;
  for (; k + kBlock <= count; k += kBlock) {
    StoreEightAsRgb(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * k)),
                    destination + 3 * k);
  }
  CopyBgraRowToRgb_Portable(source + 4 * k, destination + 3 * k, count - k);
}

StretchRows Avx2StretchRows() {
  return {&GatherRowToRgb_Avx2, &CopyBgrRowToRgb_Avx2, &CopyBgraRowToRgb_Avx2};
}

}  // namespace vfw_draw

#endif
