// AVX-512 closest color: sixteen pixels a step, each row's last step masked instead of
// overlapping the one before.
#include "analysis/color_track_kernels.h"
#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

namespace velantor {

namespace {

template <int kBytesPerPixel>
VELANTOR_AVX512_FN std::uint32_t ClosestInRowOf(const std::uint8_t* row, std::int32_t pixels,
                                                const ColorTarget& target) {
  using namespace avx512_pixels;
  // As in the AVX2 kernel: each 32-bit lane's distance from two multiply-adds, (blue, green)
  // pairs and (red, 0) pairs, with targets that fit 16 bits.
  const __m512i blueGreen = BlueGreenPairs<kBytesPerPixel>();
  const __m512i redZero = RedLanes<kBytesPerPixel>();
  const __m512i targetBlueGreen =
      _mm512_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(target.green) << 16) |
                                         (static_cast<std::uint32_t>(target.blue) & 0xFFFFu)));
  const __m512i targetRed =
      _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(target.red) & 0xFFFFu));
  const __m512i cut = _mm512_set1_epi32(static_cast<int>(kStartDistance));
  const __m512i stepColumns = _mm512_set1_epi32(kStep);

  __m512i columns = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i best = _mm512_set1_epi32(0x7FFFFFFF);
  for (std::int32_t x = 0; x < pixels; x += kStep) {
    const int count = pixels - x < kStep ? pixels - x : kStep;
    const __m512i bytes = LoadSixteen<kBytesPerPixel>(row + x * kBytesPerPixel, count);
    const __m512i bg = _mm512_sub_epi16(_mm512_shuffle_epi8(bytes, blueGreen), targetBlueGreen);
    const __m512i r0 = _mm512_sub_epi16(_mm512_shuffle_epi8(bytes, redZero), targetRed);
    __m512i distance = _mm512_add_epi32(_mm512_madd_epi16(bg, bg), _mm512_madd_epi16(r0, r0));
    distance = _mm512_min_epi32(distance, cut);
    const __m512i key = _mm512_or_si512(_mm512_slli_epi32(distance, kKeyColumnBits), columns);
    // Lanes past the row's last pixel keep the best so far.
    best = _mm512_mask_min_epi32(best, FirstLanes(count), best, key);
    columns = _mm512_add_epi32(columns, stepColumns);
  }
  return static_cast<std::uint32_t>(_mm512_reduce_min_epi32(best));
}

}  // namespace

std::uint32_t ClosestInRow_Avx512(const std::uint8_t* row, std::int32_t pixels,
                                  std::int32_t bytesPerPixel, const ColorTarget& target) {
  if (bytesPerPixel == 4) return ClosestInRowOf<4>(row, pixels, target);
  if (bytesPerPixel == 3) return ClosestInRowOf<3>(row, pixels, target);
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#else

namespace velantor {

std::uint32_t ClosestInRow_Avx512(const std::uint8_t* row, std::int32_t pixels,
                                  std::int32_t bytesPerPixel, const ColorTarget& target) {
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#endif
