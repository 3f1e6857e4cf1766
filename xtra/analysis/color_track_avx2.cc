#include "analysis/color_track_kernels.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

#include "analysis/pixel_query_avx2_pixels.h"

namespace velantor {

namespace {

template <int kBytesPerPixel>
__attribute__((target("avx2"))) std::uint32_t ClosestInRowOf(const std::uint8_t* row,
                                                             std::int32_t pixels,
                                                             const ColorTarget& target) {
  using namespace avx2_pixels;
  // Each 32-bit lane gets one pixel's distance from two multiply-adds: (blue, green) pairs
  // and (red, 0) pairs.
  const __m256i blueGreen = BlueGreenPairs<kBytesPerPixel>();
  const __m256i redZero = RedLanes<kBytesPerPixel>();
  // Targets that reach here lie within -999 ... 1254, so they fit 16 bits.
  const __m256i targetBlueGreen =
      _mm256_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(target.green) << 16) |
                                         (static_cast<std::uint32_t>(target.blue) & 0xFFFFu)));
  const __m256i targetRed =
      _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(target.red) & 0xFFFFu));
  const __m256i cut = _mm256_set1_epi32(static_cast<int>(kStartDistance));

  __m256i best = _mm256_set1_epi32(0x7FFFFFFF);
  for (std::int32_t x = 0; x < pixels; x = NextStep(x, pixels)) {
    // The last step may overlap the one before: pixels seen twice give the same key.
    const __m256i columns =
        _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(x));
    const __m256i bytes = LoadEight<kBytesPerPixel>(row + x * kBytesPerPixel);
    const __m256i bg = _mm256_sub_epi16(_mm256_shuffle_epi8(bytes, blueGreen), targetBlueGreen);
    const __m256i r0 = _mm256_sub_epi16(_mm256_shuffle_epi8(bytes, redZero), targetRed);
    __m256i distance = _mm256_add_epi32(_mm256_madd_epi16(bg, bg), _mm256_madd_epi16(r0, r0));
    distance = _mm256_min_epi32(distance, cut);
    const __m256i key = _mm256_or_si256(_mm256_slli_epi32(distance, kKeyColumnBits), columns);
    best = _mm256_min_epi32(best, key);
  }
  __m256i folded = _mm256_min_epi32(best, _mm256_permute2x128_si256(best, best, 1));
  folded = _mm256_min_epi32(folded, _mm256_shuffle_epi32(folded, 0x4E));
  folded = _mm256_min_epi32(folded, _mm256_shuffle_epi32(folded, 0xB1));
  return static_cast<std::uint32_t>(_mm256_cvtsi256_si32(folded));
}

}  // namespace

std::uint32_t ClosestInRow_Avx2(const std::uint8_t* row, std::int32_t pixels,
                                std::int32_t bytesPerPixel, const ColorTarget& target) {
  if (pixels < 8) return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
  if (bytesPerPixel == 4) return ClosestInRowOf<4>(row, pixels, target);
  if (bytesPerPixel == 3) return ClosestInRowOf<3>(row, pixels, target);
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#else

namespace velantor {

std::uint32_t ClosestInRow_Avx2(const std::uint8_t* row, std::int32_t pixels,
                                std::int32_t bytesPerPixel, const ColorTarget& target) {
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#endif
