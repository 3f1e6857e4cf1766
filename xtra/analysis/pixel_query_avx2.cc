#include "analysis/pixel_query_kernels.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

#include "analysis/pixel_query_avx2_pixels.h"

namespace velantor {

namespace {

template <int kBytesPerPixel>
__attribute__((target("avx2"))) void ColorsOf(const std::uint8_t* first, std::int32_t pixels,
                                              std::int32_t* out) {
  using namespace avx2_pixels;
  const __m256i order = RedGreenBlueBytes<kBytesPerPixel>();
  // Brings the 12 color bytes of the high lane next to those of the low lane.
  const __m256i packLanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
  for (std::int32_t x = 0; x < pixels; x = NextStep(x, pixels)) {
    const __m256i bytes = _mm256_permutevar8x32_epi32(
        _mm256_shuffle_epi8(LoadEight<kBytesPerPixel>(first + x * kBytesPerPixel), order),
        packLanes);
    const __m128i low = _mm256_castsi256_si128(bytes);
    const __m128i high = _mm256_extracti128_si256(bytes, 1);
    auto* dst = reinterpret_cast<__m256i*>(out + 3 * x);
    _mm256_storeu_si256(dst, _mm256_cvtepu8_epi32(low));
    _mm256_storeu_si256(dst + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(low, 8)));
    _mm256_storeu_si256(dst + 2, _mm256_cvtepu8_epi32(high));
  }
}

template <int kBytesPerPixel>
__attribute__((target("avx2"))) void GraysOf(const std::uint8_t* first, std::int32_t pixels,
                                             std::int32_t* out) {
  using namespace avx2_pixels;
  const __m256i blueGreen = BlueGreenPairs<kBytesPerPixel>();
  const __m256i red = RedLanes<kBytesPerPixel>();
  const __m256i ones = _mm256_set1_epi16(1);
  // Sums stay below 766, where multiplying by 0xAAAB and dropping 17 bits divides by 3; the
  // upper 16 bits of each lane are zero, so a 16-bit high multiply does it per lane.
  const __m256i third = _mm256_set1_epi32(0xAAAB);
  for (std::int32_t x = 0; x < pixels; x = NextStep(x, pixels)) {
    const __m256i bytes = LoadEight<kBytesPerPixel>(first + x * kBytesPerPixel);
    const __m256i sum =
        _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(bytes, blueGreen), ones),
                         _mm256_shuffle_epi8(bytes, red));
    const __m256i gray = _mm256_srli_epi32(_mm256_mulhi_epu16(sum, third), 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), gray);
  }
}

}  // namespace

void RowColors_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                    std::int32_t* out) {
  if (pixels >= 8 && bytesPerPixel == 4) return ColorsOf<4>(first, pixels, out);
  if (pixels >= 8 && bytesPerPixel == 3) return ColorsOf<3>(first, pixels, out);
  RowColors_Portable(first, pixels, bytesPerPixel, out);
}

void RowGrays_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                   std::int32_t* out) {
  if (pixels >= 8 && bytesPerPixel == 4) return GraysOf<4>(first, pixels, out);
  if (pixels >= 8 && bytesPerPixel == 3) return GraysOf<3>(first, pixels, out);
  RowGrays_Portable(first, pixels, bytesPerPixel, out);
}

}  // namespace velantor

#else

namespace velantor {

void RowColors_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                    std::int32_t* out) {
  RowColors_Portable(first, pixels, bytesPerPixel, out);
}

void RowGrays_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                   std::int32_t* out) {
  RowGrays_Portable(first, pixels, bytesPerPixel, out);
}

}  // namespace velantor

#endif
