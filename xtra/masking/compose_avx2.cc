// AVX2 mask layer: 32 cells a step decide between skipping the step (every cell keeps the
// foreground), a byte select of the fill's three bytes per pixel, and the blend of edge cells.
#include <cstddef>

#include "masking/compose_blend.h"
#include "masking/compose_frame.h"
#include "shell/kernel_variant.h"

namespace velantor {

#if VELANTOR_X86

namespace {

// A pixel's three bytes as doubles in the low three lanes (the fourth is 0).
__attribute__((target("avx2"))) inline __m256d ThreeBytesAsDoubles(const std::uint8_t* p) {
  const int bytes = p[0] | p[1] << 8 | p[2] << 16;
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}

// The blend of compose_blend.h for the pixel's three bytes at once, in four double lanes: the
// same products, sum and truncation as the reference, so the same bytes.
__attribute__((target("avx2"))) void BlendPixel(std::uint8_t* out, const std::uint8_t* src, int m) {
  const BlendWeights& w = SoftEdgeWeights();
  const __m256d mixed =
      _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(w.a[m]), ThreeBytesAsDoubles(src)),
                    _mm256_mul_pd(_mm256_set1_pd(w.b[m]), ThreeBytesAsDoubles(out)));
  // Each lane lies in 0 ... 255, so the packs keep the values.
  const __m128i ints = _mm256_cvttpd_epi32(mixed);
  const __m128i words = _mm_packus_epi32(ints, ints);
  const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  out[0] = static_cast<std::uint8_t>(bytes);
  out[1] = static_cast<std::uint8_t>(bytes >> 8);
  out[2] = static_cast<std::uint8_t>(bytes >> 16);
}

__attribute__((target("avx2"))) inline void SelectBytes(std::uint8_t* out, const std::uint8_t* src,
                                                        __m256i select) {
  const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(o, s, select));
}

// Spreads 32 pixel flags (one byte each) over the pixels' first three bytes and selects src
// where the flag is set.
template <int kBytes>
__attribute__((target("avx2"))) inline void SelectPixels(std::uint8_t* out, const std::uint8_t* src,
                                                         __m256i flags) {
  const __m256i lo = _mm256_permute2x128_si256(flags, flags, 0x00);
  const __m256i hi = _mm256_permute2x128_si256(flags, flags, 0x11);
  if constexpr (kBytes == 4) {
    const __m256i q0 = _mm256_setr_epi8(0, 0, 0, -128, 1, 1, 1, -128, 2, 2, 2, -128, 3, 3, 3, -128,
                                        4, 4, 4, -128, 5, 5, 5, -128, 6, 6, 6, -128, 7, 7, 7, -128);
    const __m256i q1 = _mm256_add_epi8(q0, _mm256_set1_epi32(0x00080808));
    SelectBytes(out, src, _mm256_shuffle_epi8(lo, q0));
    SelectBytes(out + 32, src + 32, _mm256_shuffle_epi8(lo, q1));
    SelectBytes(out + 64, src + 64, _mm256_shuffle_epi8(hi, q0));
    SelectBytes(out + 96, src + 96, _mm256_shuffle_epi8(hi, q1));
  } else {
    // Byte j of 16 pixels belongs to pixel j / 3.
    const __m128i p0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i p1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i p2 =
        _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    SelectBytes(out, src, _mm256_shuffle_epi8(lo, _mm256_set_m128i(p1, p0)));
    SelectBytes(out + 32, src + 32, _mm256_shuffle_epi8(flags, _mm256_set_m128i(p0, p2)));
    SelectBytes(out + 64, src + 64, _mm256_shuffle_epi8(hi, _mm256_set_m128i(p2, p1)));
  }
}

template <int kBytes>
__attribute__((target("avx2"))) int MaskLayerSteps(std::uint8_t* out, const std::uint8_t* src,
                                                   const std::uint8_t* cells, int pixels,
                                                   bool softEdge) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi8(1);
  const __m256i seven = _mm256_set1_epi8(7);
  int x = 0;
  for (; x + 32 <= pixels; x += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells + x));
    const __m256i empty = _mm256_cmpeq_epi8(c, zero);
    std::uint32_t edges = 0;
    if (softEdge) {
      // 1..8 is (m - 1) <= 7 unsigned.
      const __m256i t = _mm256_sub_epi8(c, one);
      edges = static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(t, seven), t)));
    }
    const std::size_t at = static_cast<std::size_t>(x) * kBytes;
    if (_mm256_movemask_epi8(empty) != 0) SelectPixels<kBytes>(out + at, src + at, empty);
    while (edges != 0) {
      const int i = __builtin_ctz(edges);
      edges &= edges - 1;
      const std::size_t p = static_cast<std::size_t>(x + i) * kBytes;
      BlendPixel(out + p, src + p, cells[x + i]);
    }
  }
  return x;
}

}  // namespace

void MaskLayerRow_Avx2(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* cells,
                       int pixels, int bytesPerPixel, bool softEdge) {
  int done = 0;
  if (bytesPerPixel == 3) {
    done = MaskLayerSteps<3>(out, src, cells, pixels, softEdge);
  } else if (bytesPerPixel == 4) {
    done = MaskLayerSteps<4>(out, src, cells, pixels, softEdge);
  }
  const std::size_t skip = static_cast<std::size_t>(done) * bytesPerPixel;
  MaskLayerRow_Reference(out + skip, src + skip, cells + done, pixels - done, bytesPerPixel,
                         softEdge);
}

#else

void MaskLayerRow_Avx2(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* cells,
                       int pixels, int bytesPerPixel, bool softEdge) {
  MaskLayerRow_Reference(out, src, cells, pixels, bytesPerPixel, softEdge);
}

#endif

}  // namespace velantor
