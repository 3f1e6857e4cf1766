// AVX-512 classification: sixteen pixels a step, each channel difference squared and summed
// with the same multiply-adds as the closest-color search, compared as unsigned 32-bit sums;
// each row's last step masked.
#include <cstddef>

#include "masking/mask_classify.h"
#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

template <int kBytes, bool kFrameRef>
VELANTOR_AVX512_FN void ClassifySixteens(const std::uint8_t* row, const std::uint8_t* refRow,
                                         const ClassifyReference& ref,
                                         std::uint64_t squaredTolerance, std::uint8_t* out,
                                         int pixels) {
  using namespace avx512_pixels;
  const std::uint32_t t2 =
      squaredTolerance > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(squaredTolerance);
  const __m512i limit = _mm512_set1_epi32(static_cast<int>(t2));
  const __m512i blueGreen = BlueGreenPairs<kBytes>();
  const __m512i redZero = RedLanes<kBytes>();
  const __m512i keyBlueGreen =
      _mm512_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(ref.keyG) << 16) |
                                         (static_cast<std::uint32_t>(ref.keyB) & 0xFFFFu)));
  const __m512i keyRed =
      _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(ref.keyR) & 0xFFFFu));
  const __m128i one = _mm_set1_epi8(1);
  for (int x = 0; x < pixels; x += kStep) {
    const int count = pixels - x < kStep ? pixels - x : kStep;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(x) * kBytes;
    const __m512i p = LoadSixteen<kBytes>(row + at, count);
    __m512i refBlueGreen = keyBlueGreen;
    __m512i refRed = keyRed;
    if constexpr (kFrameRef) {
      const __m512i q = LoadSixteen<kBytes>(refRow + at, count);
      refBlueGreen = _mm512_shuffle_epi8(q, blueGreen);
      refRed = _mm512_shuffle_epi8(q, redZero);
    }
    const __m512i bg = _mm512_sub_epi16(_mm512_shuffle_epi8(p, blueGreen), refBlueGreen);
    const __m512i r0 = _mm512_sub_epi16(_mm512_shuffle_epi8(p, redZero), refRed);
    const __m512i d2 = _mm512_add_epi32(_mm512_madd_epi16(bg, bg), _mm512_madd_epi16(r0, r0));
    const __mmask16 far = _mm512_cmpgt_epu32_mask(d2, limit);
    _mm_mask_storeu_epi8(out + x, FirstLanes(count), _mm_maskz_mov_epi8(far, one));
  }
}

}  // namespace

void ClassifyRow_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                        const ClassifyReference& ref, std::uint64_t squaredTolerance,
                        std::uint8_t* out, int pixels, int bytesPerPixel) {
  if (refRow != nullptr) {
    if (bytesPerPixel == 3) {
      return ClassifySixteens<3, true>(row, refRow, ref, squaredTolerance, out, pixels);
    }
    if (bytesPerPixel == 4) {
      return ClassifySixteens<4, true>(row, refRow, ref, squaredTolerance, out, pixels);
    }
  } else if (KeyFitsSixteenBitLanes(ref)) {
    if (bytesPerPixel == 3) {
      return ClassifySixteens<3, false>(row, refRow, ref, squaredTolerance, out, pixels);
    }
    if (bytesPerPixel == 4) {
      return ClassifySixteens<4, false>(row, refRow, ref, squaredTolerance, out, pixels);
    }
  }
  ClassifyRow_Reference(row, refRow, ref, squaredTolerance, out, pixels, bytesPerPixel);
}

#else

void ClassifyRow_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                        const ClassifyReference& ref, std::uint64_t squaredTolerance,
                        std::uint8_t* out, int pixels, int bytesPerPixel) {
  ClassifyRow_Reference(row, refRow, ref, squaredTolerance, out, pixels, bytesPerPixel);
}

#endif

}  // namespace velantor
