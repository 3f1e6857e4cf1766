// AVX2 classification: eight pixels widened to 16-bit lanes per step, channel differences
// squared and summed with madd/hadd, compared as unsigned 32-bit sums.
#include <cstddef>

#include "masking/mask_classify.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

// Eight pixels as 32-bit lanes blue, green, red, 0. A 3-byte row is read as two 16-byte loads
// per step, the second starting 12 bytes in, so a step reads 28 bytes.
template <int kBytes>
__attribute__((target("avx2"))) inline __m256i LoadEight(const std::uint8_t* p) {
  if constexpr (kBytes == 4) {
    return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                            _mm256_set1_epi32(0x00FFFFFF));
  } else {
    const __m256i v = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const __m256i spread =
        _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128, 0, 1, 2,
                         -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    return _mm256_shuffle_epi8(v, spread);
  }
}

// Squared distances of eight pixels, as unsigned 32-bit lanes in pixel order.
__attribute__((target("avx2"))) inline __m256i Distances(__m256i pixels, __m256i refLo,
                                                         __m256i refHi) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i dLo = _mm256_sub_epi16(_mm256_unpacklo_epi8(pixels, zero), refLo);
  const __m256i dHi = _mm256_sub_epi16(_mm256_unpackhi_epi8(pixels, zero), refHi);
  return _mm256_hadd_epi32(_mm256_madd_epi16(dLo, dLo), _mm256_madd_epi16(dHi, dHi));
}

template <int kBytes, bool kFrameRef>
__attribute__((target("avx2"))) int ClassifySteps(const std::uint8_t* row,
                                                  const std::uint8_t* refRow,
                                                  const ClassifyReference& ref,
                                                  std::uint64_t squaredTolerance, std::uint8_t* out,
                                                  int pixels) {
  const std::uint32_t t2 =
      squaredTolerance > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(squaredTolerance);
  const __m256i bias = _mm256_set1_epi32(static_cast<int>(0x80000000u));
  const __m256i limit = _mm256_xor_si256(_mm256_set1_epi32(static_cast<int>(t2)), bias);
  const __m256i key = _mm256_setr_epi16(
      static_cast<short>(ref.keyB), static_cast<short>(ref.keyG), static_cast<short>(ref.keyR), 0,
      static_cast<short>(ref.keyB), static_cast<short>(ref.keyG), static_cast<short>(ref.keyR), 0,
      static_cast<short>(ref.keyB), static_cast<short>(ref.keyG), static_cast<short>(ref.keyR), 0,
      static_cast<short>(ref.keyB), static_cast<short>(ref.keyG), static_cast<short>(ref.keyR), 0);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const __m256i one = _mm256_set1_epi8(1);
  // The 3-byte loads reach 4 bytes past a step's last pixel: keep two spare pixels.
  const int reach = kBytes == 3 ? 34 : 32;
  if (pixels < reach) return 0;
  const auto step = [&](int x) __attribute__((target("avx2"))) {
    __m256i gt[4];
    for (int k = 0; k < 4; ++k) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(x + 8 * k) * kBytes;
      __m256i refLo = key;
      __m256i refHi = key;
      if constexpr (kFrameRef) {
        const __m256i q = LoadEight<kBytes>(refRow + at);
        refLo = _mm256_unpacklo_epi8(q, zero);
        refHi = _mm256_unpackhi_epi8(q, zero);
      }
      const __m256i d2 = Distances(LoadEight<kBytes>(row + at), refLo, refHi);
      gt[k] = _mm256_cmpgt_epi32(_mm256_xor_si256(d2, bias), limit);
    }
    const __m256i packed =
        _mm256_packs_epi16(_mm256_packs_epi32(gt[0], gt[1]), _mm256_packs_epi32(gt[2], gt[3]));
    const __m256i cells = _mm256_and_si256(_mm256_permutevar8x32_epi32(packed, order), one);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), cells);
  };
  // The last step starts at pixels - reach and may overlap its predecessor: a cell depends on
  // its pixel alone, so the overlap is written twice with the same value.
  for (int x = 0;; x += 32) {
    if (x + reach > pixels) x = pixels - reach;
    step(x);
    if (x + reach == pixels) return x + 32;
  }
}

}  // namespace

void ClassifyRow_Avx2(const std::uint8_t* row, const std::uint8_t* refRow,
                      const ClassifyReference& ref, std::uint64_t squaredTolerance,
                      std::uint8_t* out, int pixels, int bytesPerPixel) {
  int done = 0;
  if (refRow != nullptr) {
    if (bytesPerPixel == 3) {
      done = ClassifySteps<3, true>(row, refRow, ref, squaredTolerance, out, pixels);
    } else if (bytesPerPixel == 4) {
      done = ClassifySteps<4, true>(row, refRow, ref, squaredTolerance, out, pixels);
    }
  } else if (KeyFitsSixteenBitLanes(ref)) {
    if (bytesPerPixel == 3) {
      done = ClassifySteps<3, false>(row, refRow, ref, squaredTolerance, out, pixels);
    } else if (bytesPerPixel == 4) {
      done = ClassifySteps<4, false>(row, refRow, ref, squaredTolerance, out, pixels);
    }
  }
  const std::ptrdiff_t skip = static_cast<std::ptrdiff_t>(done) * bytesPerPixel;
  ClassifyRow_Reference(row + skip, refRow != nullptr ? refRow + skip : nullptr, ref,
                        squaredTolerance, out + done, pixels - done, bytesPerPixel);
}

#else

void ClassifyRow_Avx2(const std::uint8_t* row, const std::uint8_t* refRow,
                      const ClassifyReference& ref, std::uint64_t squaredTolerance,
                      std::uint8_t* out, int pixels, int bytesPerPixel) {
  ClassifyRow_Reference(row, refRow, ref, squaredTolerance, out, pixels, bytesPerPixel);
}

#endif

}  // namespace velantor
