#include "host/stage/pixel_rows.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace stage {
namespace {

constexpr std::size_t kBlock = 8;

__attribute__((target("avx2"))) void ExpandRgbRow(const std::uint8_t* source,
                                                  std::uint8_t* destination, std::size_t count,
                                                  std::uint8_t fourth) {
  // Four 3-byte pixels at the start of each 128-bit half, spread to 4 bytes each.
  const __m256i spread =
      _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128, 0, 1, 2, -128,
                       3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m256i fourths = _mm256_set1_epi32(static_cast<int>(std::uint32_t{fourth} << 24));
  std::size_t k = 0;
  // Each block reads 4 bytes past its 8 pixels, which must still be pixels of the row.
  for (; 3 * (k + kBlock) + 4 <= 3 * count; k += kBlock) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * k));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * k + 12));
    const __m256i pixels = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + 4 * k),
                        _mm256_or_si256(_mm256_shuffle_epi8(pixels, spread), fourths));
  }
  PortablePixelRows().expandRgb(source + 3 * k, destination + 4 * k, count - k, fourth);
}

__attribute__((target("avx2"))) void ExpandBgraRow(const std::uint8_t* source,
                                                   std::uint8_t* destination, std::size_t count,
                                                   std::uint8_t fourth) {
  const __m256i swap =
      _mm256_setr_epi8(2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128, 2, 1, 0,
                       -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128);
  const __m256i fourths = _mm256_set1_epi32(static_cast<int>(std::uint32_t{fourth} << 24));
  std::size_t k = 0;
  for (; k + kBlock <= count; k += kBlock) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + 4 * k),
                        _mm256_or_si256(_mm256_shuffle_epi8(pixels, swap), fourths));
  }
  PortablePixelRows().expandBgra(source + 4 * k, destination + 4 * k, count - k, fourth);
}

__attribute__((target("avx2"))) void PackRow(const std::uint8_t* source, std::uint8_t* destination,
                                             std::size_t count) {
  // Each half's four pixels to 12 bytes at its start; then the halves' first three words
  // together, of which exactly 24 bytes are stored.
  const __m256i drop =
      _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128, 0, 1, 2, 4,
                       5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128);
  const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  std::size_t k = 0;
  for (; k + kBlock <= count; k += kBlock) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * k));
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, drop), together);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + 3 * k),
                     _mm256_castsi256_si128(packed));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + 3 * k + 16),
                     _mm256_extracti128_si256(packed, 1));
  }
  PortablePixelRows().pack(source + 4 * k, destination + 3 * k, count - k);
}

}  // namespace

PixelRows Avx2PixelRows() { return {&ExpandRgbRow, &ExpandBgraRow, &PackRow}; }

}  // namespace stage

#endif
