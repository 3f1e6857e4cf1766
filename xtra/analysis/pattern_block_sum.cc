#include "analysis/pattern_block_sum.h"

#include "shell/kernel_variant.h"

namespace velantor {

std::uint32_t BlockSum_Reference(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                                 const std::uint8_t* candidate, std::ptrdiff_t candidateStride,
                                 int rows, int samples, int period) {
  std::uint32_t sum = 0;
  for (int k = 0; k < rows; ++k) {
    const std::uint8_t* p = pattern + k * patternStride;
    const std::uint8_t* c = candidate + k * candidateStride;
    for (int s = 0; s < samples; ++s) {
      for (int color = 0; color < 3; ++color) {
        const int d = p[s * period + color] - c[s * period + color];
        sum += static_cast<std::uint32_t>(d * d);
      }
    }
  }
  return sum;
}

namespace {

template <int kPeriod>
std::uint32_t SumRows(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                      const std::uint8_t* candidate, std::ptrdiff_t candidateStride, int rows,
                      int samples) {
  std::uint32_t sum = 0;
  for (int k = 0; k < rows; ++k) {
    const std::uint8_t* p = pattern + k * patternStride;
    const std::uint8_t* c = candidate + k * candidateStride;
    std::uint32_t rowSum = 0;
    for (int s = 0; s < samples; ++s, p += kPeriod, c += kPeriod) {
      const int b = p[0] - c[0];
      const int g = p[1] - c[1];
      const int r = p[2] - c[2];
      rowSum += static_cast<std::uint32_t>(b * b + g * g + r * r);
    }
    sum += rowSum;
  }
  return sum;
}

}  // namespace

std::uint32_t BlockSum_Portable(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                                const std::uint8_t* candidate, std::ptrdiff_t candidateStride,
                                int rows, int samples, int period) {
  switch (period) {
    case 3:
      return SumRows<3>(pattern, patternStride, candidate, candidateStride, rows, samples);
    case 4:
      return SumRows<4>(pattern, patternStride, candidate, candidateStride, rows, samples);
    case 6:
      return SumRows<6>(pattern, patternStride, candidate, candidateStride, rows, samples);
    case 8:
      return SumRows<8>(pattern, patternStride, candidate, candidateStride, rows, samples);
    default:
      return BlockSum_Reference(pattern, patternStride, candidate, candidateStride, rows, samples,
                                period);
  }
}

BlockSumFn BestBlockSum() {
  static const BlockSumFn best =
      PickKernel<BlockSumFn>({.portable = &BlockSum_Portable, .avx2 = &BlockSum_Avx2});
  return best;
}

}  // namespace velantor
