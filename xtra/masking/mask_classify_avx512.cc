// AVX-512 classification: sixteen pixels a step, each channel difference squared and summed
// with the same multiply-adds as the closest-color search, compared as unsigned 32-bit sums;
// each row's last step masked. A step's compare mask goes out as 16 cells or, for the frame
// pass in bits, stored as it is as one word.
#include <cstddef>

#include "masking/mask_classify.h"
#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

// Where a step's classes go: a byte per pixel, or one 16-bit word of bits per step.
struct ByteCells {
  std::uint8_t* out;
  VELANTOR_AVX512_FN void Store(int x, int count, __mmask16 far) const {
    _mm_mask_storeu_epi8(out + x, avx512_pixels::FirstLanes(count),
                         _mm_maskz_mov_epi8(far, _mm_set1_epi8(1)));
  }
};

struct BitWords {
  std::uint16_t* words;
  int wordStride;
  void Store(int x, int count, __mmask16 far) const {
    words[static_cast<std::ptrdiff_t>(x / avx512_pixels::kStep) * wordStride] =
        static_cast<std::uint16_t>(far & avx512_pixels::FirstLanes(count));
  }
};

template <int kBytes, bool kFrameRef, class Sink>
VELANTOR_AVX512_FN void ClassifySixteens(const std::uint8_t* row, const std::uint8_t* refRow,
                                         const ClassifyReference& ref,
                                         std::uint64_t squaredTolerance, Sink sink, int pixels) {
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
    sink.Store(x, count, far);
  }
}

// The one choice of template both outputs make; false where the key needs wider lanes or the
// pixels are not 3 or 4 bytes.
template <class Sink>
bool ClassifyWith(const std::uint8_t* row, const std::uint8_t* refRow, const ClassifyReference& ref,
                  std::uint64_t squaredTolerance, Sink sink, int pixels, int bytesPerPixel) {
  if (bytesPerPixel != 3 && bytesPerPixel != 4) return false;
  if (refRow != nullptr) {
    if (bytesPerPixel == 3) {
      ClassifySixteens<3, true>(row, refRow, ref, squaredTolerance, sink, pixels);
    } else {
      ClassifySixteens<4, true>(row, refRow, ref, squaredTolerance, sink, pixels);
    }
    return true;
  }
  if (!KeyFitsSixteenBitLanes(ref)) return false;
  if (bytesPerPixel == 3) {
    ClassifySixteens<3, false>(row, refRow, ref, squaredTolerance, sink, pixels);
  } else {
    ClassifySixteens<4, false>(row, refRow, ref, squaredTolerance, sink, pixels);
  }
  return true;
}

}  // namespace

void ClassifyRow_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                        const ClassifyReference& ref, std::uint64_t squaredTolerance,
                        std::uint8_t* out, int pixels, int bytesPerPixel) {
  if (ClassifyWith(row, refRow, ref, squaredTolerance, ByteCells{out}, pixels, bytesPerPixel)) {
    return;
  }
  ClassifyRow_Reference(row, refRow, ref, squaredTolerance, out, pixels, bytesPerPixel);
}

void ClassifyRowBits_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                            const ClassifyReference& ref, std::uint64_t squaredTolerance,
                            std::uint16_t* words, int wordStride, int pixels, int bytesPerPixel) {
  if (ClassifyWith(row, refRow, ref, squaredTolerance, BitWords{words, wordStride}, pixels,
                   bytesPerPixel)) {
    return;
  }
  ClassifyRowBits_Reference(row, refRow, ref, squaredTolerance, words, wordStride, pixels,
                            bytesPerPixel);
}

#else

void ClassifyRow_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                        const ClassifyReference& ref, std::uint64_t squaredTolerance,
                        std::uint8_t* out, int pixels, int bytesPerPixel) {
  ClassifyRow_Reference(row, refRow, ref, squaredTolerance, out, pixels, bytesPerPixel);
}

void ClassifyRowBits_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                            const ClassifyReference& ref, std::uint64_t squaredTolerance,
                            std::uint16_t* words, int wordStride, int pixels, int bytesPerPixel) {
  ClassifyRowBits_Reference(row, refRow, ref, squaredTolerance, words, wordStride, pixels,
                            bytesPerPixel);
}

#endif

}  // namespace velantor
