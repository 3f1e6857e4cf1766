// Eight pixels at a time for the AVX2 analysis kernels. Included only by files that are built
// for x86 and call these only on a processor with AVX2.
//
// Eight 3-byte pixels span 24 bytes: the low 128-bit lane is loaded from the first byte
// (pixels 0-3 in bytes 0-11), the high lane from byte 8 (pixels 4-7 in bytes 4-15), so no load
// reaches past the eighth pixel. Eight 4-byte pixels are one 32-byte load, four per lane.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace velantor::avx2_pixels {

inline constexpr char Z = static_cast<char>(0x80);  // shuffle index that writes a zero byte

template <int kBytesPerPixel>
__attribute__((target("avx2"))) inline __m256i LoadEight(const std::uint8_t* first) {
  if constexpr (kBytesPerPixel == 4) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
  } else {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 8));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  }
}

// 16-bit pairs (blue, green), one per 32-bit lane, in pixel order.
// clang-format off
template <int kBytesPerPixel>
__attribute__((target("avx2"))) inline __m256i BlueGreenPairs() {
  if constexpr (kBytesPerPixel == 4) {
    return _mm256_setr_epi8(0, Z, 1, Z, 4, Z, 5, Z, 8, Z, 9, Z, 12, Z, 13, Z,
                            0, Z, 1, Z, 4, Z, 5, Z, 8, Z, 9, Z, 12, Z, 13, Z);
  } else {
    return _mm256_setr_epi8(0, Z, 1, Z, 3, Z, 4, Z, 6, Z, 7, Z, 9, Z, 10, Z,
                            4, Z, 5, Z, 7, Z, 8, Z, 10, Z, 11, Z, 13, Z, 14, Z);
  }
}

// Red as a 32-bit lane per pixel (the 16-bit pair red, 0).
template <int kBytesPerPixel>
__attribute__((target("avx2"))) inline __m256i RedLanes() {
  if constexpr (kBytesPerPixel == 4) {
    return _mm256_setr_epi8(2, Z, Z, Z, 6, Z, Z, Z, 10, Z, Z, Z, 14, Z, Z, Z,
                            2, Z, Z, Z, 6, Z, Z, Z, 10, Z, Z, Z, 14, Z, Z, Z);
  } else {
    return _mm256_setr_epi8(2, Z, Z, Z, 5, Z, Z, Z, 8, Z, Z, Z, 11, Z, Z, Z,
                            6, Z, Z, Z, 9, Z, Z, Z, 12, Z, Z, Z, 15, Z, Z, Z);
  }
}

// Red, green, blue bytes of each lane's four pixels in bytes 0-11 of the lane.
template <int kBytesPerPixel>
__attribute__((target("avx2"))) inline __m256i RedGreenBlueBytes() {
  if constexpr (kBytesPerPixel == 4) {
    return _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, Z, Z, Z, Z,
                            2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, Z, Z, Z, Z);
  } else {
    return _mm256_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, Z, Z, Z, Z,
                            6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, Z, Z, Z, Z);
  }
}
// clang-format on

// The step positions over a run of `pixels` >= 8: 0, 8, 16, ... and, when the run is no
// multiple of 8, a last step at pixels - 8 that overlaps the one before. Kernels whose output
// per pixel does not depend on the step may process pixels twice.
inline std::int32_t NextStep(std::int32_t x, std::int32_t pixels) {
  if (x + 16 <= pixels) return x + 8;
  if (x + 8 < pixels) return pixels - 8;
  return pixels;  // done
}

}  // namespace velantor::avx2_pixels
