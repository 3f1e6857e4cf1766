#include "host/stage/ink_rows.h"

#if VELANTOR_STAGE_X86

#include <immintrin.h>

namespace stage {
namespace {

constexpr std::size_t kBlock = 8;

template <InkOp kOp>
__attribute__((target("avx2"))) __m256i Apply(__m256i s, __m256i d) {
  switch (kOp) {
    case InkOp::kCopy:
      return s;
    case InkOp::kAddPin:
      return _mm256_adds_epu8(s, d);
    case InkOp::kAdd:
      return _mm256_add_epi8(s, d);
    case InkOp::kSubtractPin:
      return _mm256_subs_epu8(d, s);
    case InkOp::kSubtract:
      return _mm256_sub_epi8(d, s);
    case InkOp::kLightest:
      return _mm256_max_epu8(s, d);
    case InkOp::kDarkest:
      return _mm256_min_epu8(s, d);
  }
  return s;
}

// (r * w + d * (256 - w) + 128) >> 8 on each byte. Both products and the rounding fit 16 bits
// unsigned (at most 255 * 256 + 128), so the 16-bit lanes never carry.
__attribute__((target("avx2"))) __m256i Mix(__m256i r, __m256i d, __m256i weight, __m256i rest) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i low =
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(r, zero), weight),
                                        _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), rest)),
                       half);
  const __m256i high =
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(r, zero), weight),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), rest)),
                       half);
  return _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
}

template <InkOp kOp>
__attribute__((target("avx2"))) void InkRow(const std::uint8_t* sprite, std::uint8_t* stage,
                                            std::size_t count, unsigned weight) {
  // Each pixel's show byte spread over its red, green and blue; its fourth byte stays 0 so
  // the stage's fourth byte is kept.
  const __m256i spreadShow =
      _mm256_setr_epi8(3, 3, 3, -128, 7, 7, 7, -128, 11, 11, 11, -128, 15, 15, 15, -128, 3, 3, 3,
                       -128, 7, 7, 7, -128, 11, 11, 11, -128, 15, 15, 15, -128);
  const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
  const __m256i rest = _mm256_set1_epi16(static_cast<short>(256 - weight));
  const bool whole = weight == 256;
  std::size_t k = 0;
  for (; k + kBlock <= count; k += kBlock) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sprite + 4 * k));
    auto* target = reinterpret_cast<__m256i*>(stage + 4 * k);
    const __m256i d = _mm256_loadu_si256(target);
    __m256i r = Apply<kOp>(s, d);
    if (!whole) r = Mix(r, d, w, rest);
    _mm256_storeu_si256(target, _mm256_blendv_epi8(d, r, _mm256_shuffle_epi8(s, spreadShow)));
  }
  PortableInkRows()[kOp](sprite + 4 * k, stage + 4 * k, count - k, weight);
}

}  // namespace

InkRows Avx2InkRows() {
  return {{&InkRow<InkOp::kCopy>, &InkRow<InkOp::kAddPin>, &InkRow<InkOp::kAdd>,
           &InkRow<InkOp::kSubtractPin>, &InkRow<InkOp::kSubtract>, &InkRow<InkOp::kLightest>,
           &InkRow<InkOp::kDarkest>}};
}

}  // namespace stage

#endif
