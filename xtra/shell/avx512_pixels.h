// Sixteen pixels at a time for the AVX-512 kernels. Included only by files that are built for
// x86 and call these only where VariantRuns(KernelVariant::kAvx512).
//
// Pixels are loaded with a byte mask, so a step never reads a byte past the pixels it is given
// (the processor suppresses faults on the bytes the mask leaves out), and the last, partial
// step of a row needs no overlap with the one before. Each 128-bit lane then holds four pixels
// in its first 12 (3-byte) or 16 (4-byte) bytes, so one in-lane byte shuffle per lane order
// serves both depths.
#pragma once

#include <cstdint>

#include "shell/kernel_variant.h"

#if VELANTOR_X86

namespace velantor::avx512_pixels {

#define VELANTOR_AVX512_FN __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))

inline constexpr int kStep = 16;
inline constexpr char Z = static_cast<char>(0x80);  // shuffle index that writes a zero byte

// The first `count` of 64 bytes (all of them from 64 on), for masked byte loads and stores.
inline __mmask64 FirstBytes(int count) {
  return count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
}

// Pixel k < count of the step at `first` in 32-bit lane k; lanes from count on read as zero.
// count is 1 to 16.
template <int kBytesPerPixel>
VELANTOR_AVX512_FN inline __m512i LoadSixteen(const std::uint8_t* first, int count) {
  const int bytes = count * kBytesPerPixel;
  const __mmask64 wanted = FirstBytes(bytes);
  const __m512i loaded = _mm512_maskz_loadu_epi8(wanted, first);
  if constexpr (kBytesPerPixel == 4) {
    return loaded;
  } else {
    // Lane k takes bytes 12k to 12k + 15: its four pixels lead.
    return _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 11), loaded);
  }
}

// 16-bit pairs (blue, green), one per 32-bit lane, in pixel order.
template <int kBytesPerPixel>
VELANTOR_AVX512_FN inline __m512i BlueGreenPairs() {
  constexpr int p = kBytesPerPixel;
  return _mm512_broadcast_i32x4(
      _mm_setr_epi8(0, Z, 1, Z, p, Z, p + 1, Z, 2 * p, Z, 2 * p + 1, Z, 3 * p, Z, 3 * p + 1, Z));
}

// Red as a 32-bit lane per pixel (the 16-bit pair red, 0).
template <int kBytesPerPixel>
VELANTOR_AVX512_FN inline __m512i RedLanes() {
  constexpr int p = kBytesPerPixel;
  return _mm512_broadcast_i32x4(
      _mm_setr_epi8(2, Z, Z, Z, p + 2, Z, Z, Z, 2 * p + 2, Z, Z, Z, 3 * p + 2, Z, Z, Z));
}

// The lanes of the first `count` pixels of a step (count 1 to 16).
inline __mmask16 FirstLanes(int count) {
  return count >= kStep ? static_cast<__mmask16>(0xFFFF)
                        : static_cast<__mmask16>((1u << count) - 1);
}

}  // namespace velantor::avx512_pixels

#endif
