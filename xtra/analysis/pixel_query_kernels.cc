#include "analysis/pixel_query_kernels.h"

#include "shell/kernel_variant.h"

namespace velantor {

void RowColors_Reference(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                         std::int32_t* out) {
  for (std::int32_t x = 0; x < pixels; ++x) {
    const std::uint8_t* pixel = first + x * bytesPerPixel;
    out[3 * x] = pixel[2];
    out[3 * x + 1] = pixel[1];
    out[3 * x + 2] = pixel[0];
  }
}

void RowGrays_Reference(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                        std::int32_t* out) {
  for (std::int32_t x = 0; x < pixels; ++x) {
    const std::uint8_t* pixel = first + x * bytesPerPixel;
    out[x] = (pixel[2] + pixel[1] + pixel[0]) / 3;
  }
}

namespace {

template <int kBytesPerPixel>
void ColorsOf(const std::uint8_t* pixel, std::int32_t pixels, std::int32_t* out) {
  for (std::int32_t x = 0; x < pixels; ++x, pixel += kBytesPerPixel, out += 3) {
    out[0] = pixel[2];
    out[1] = pixel[1];
    out[2] = pixel[0];
  }
}

template <int kBytesPerPixel>
void GraysOf(const std::uint8_t* pixel, std::int32_t pixels, std::int32_t* out) {
  for (std::int32_t x = 0; x < pixels; ++x, pixel += kBytesPerPixel) {
    // Sums stay below 766, where multiplying by 0xAAAB and dropping 17 bits divides by 3.
    const std::uint32_t sum = std::uint32_t{pixel[0]} + pixel[1] + pixel[2];
    out[x] = static_cast<std::int32_t>((sum * 0xAAABu) >> 17);
  }
}

}  // namespace

void RowColors_Portable(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                        std::int32_t* out) {
  if (bytesPerPixel == 4) return ColorsOf<4>(first, pixels, out);
  if (bytesPerPixel == 3) return ColorsOf<3>(first, pixels, out);
  RowColors_Reference(first, pixels, bytesPerPixel, out);
}

void RowGrays_Portable(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                       std::int32_t* out) {
  if (bytesPerPixel == 4) return GraysOf<4>(first, pixels, out);
  if (bytesPerPixel == 3) return GraysOf<3>(first, pixels, out);
  RowGrays_Reference(first, pixels, bytesPerPixel, out);
}

RowIntegersFn BestRowColors() {
  static const RowIntegersFn best =
      PickKernel<RowIntegersFn>({.portable = &RowColors_Portable, .avx2 = &RowColors_Avx2});
  return best;
}

RowIntegersFn BestRowGrays() {
  static const RowIntegersFn best =
      PickKernel<RowIntegersFn>({.portable = &RowGrays_Portable, .avx2 = &RowGrays_Avx2});
  return best;
}

}  // namespace velantor
