#include "analysis/blob_marks.h"

#include <cstdint>

#include "shell/kernel_variant.h"

namespace velantor {

namespace {

template <int kBytes>
void MarkPixels(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                const BlobPixelTest& test, std::uint8_t* marks) {
  for (int base = 0; base < pixels; base += 8) {
    std::uint8_t byte = 0;
    const int stop = pixels - base < 8 ? pixels - base : 8;
    for (int bit = 0; bit < stop; ++bit) {
      const int offset = (base + bit) * kBytes;
      if (IsMarked(test, row + offset, remembered + offset)) byte |= std::uint8_t(1u << bit);
    }
    marks[base / 8] = byte;
  }
}

// For tests whose distances stay below INT32_MAX (BlobTestFitsVectors): 32-bit arithmetic
// against the clamped error squared, and no branch per pixel. `color` is blue, green, red.
template <int kBytes, bool kChange>
void MarkPixelsNarrow(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                      const int (&color)[3], std::int32_t limit, std::uint8_t* marks) {
  for (int base = 0; base < pixels; base += 8) {
    unsigned byte = 0;
    const int stop = pixels - base < 8 ? pixels - base : 8;
    for (int bit = 0; bit < stop; ++bit) {
      const std::uint8_t* p = row + (base + bit) * kBytes;
      int d = 0;
      for (int c = 0; c < 3; ++c) {
        const int other = kChange ? remembered[(base + bit) * kBytes + c] : color[c];
        d += (p[c] - other) * (p[c] - other);
      }
      byte |= static_cast<unsigned>(kChange ? d > limit : d < limit) << bit;
    }
    marks[base / 8] = static_cast<std::uint8_t>(byte);
  }
}

template <int kBytes>
void MarkRow(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
             const BlobPixelTest& test, std::uint8_t* marks) {
  if (!BlobTestFitsVectors(test)) {
    MarkPixels<kBytes>(row, remembered, pixels, test, marks);
    return;
  }
  const int color[3] = {test.blue, test.green, test.red};
  const std::int32_t limit = ClampedErrorSquared(test);
  if (test.kind == BlobTestKind::kChange) {
    MarkPixelsNarrow<kBytes, true>(row, remembered, pixels, color, limit, marks);
  } else {
    MarkPixelsNarrow<kBytes, false>(row, remembered, pixels, color, limit, marks);
  }
}

bool IsByte(std::int32_t channel) { return channel >= 0 && channel <= 255; }

}  // namespace

void MarkBlobRow_Portable(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                          int bytesPerPixel, const BlobPixelTest& test, std::uint8_t* marks) {
  if (bytesPerPixel == 4) {
    MarkRow<4>(row, remembered, pixels, test, marks);
  } else {
    MarkRow<3>(row, remembered, pixels, test, marks);
  }
}

bool BlobTestFitsVectors(const BlobPixelTest& test) {
  return test.kind == BlobTestKind::kChange ||
         (IsByte(test.red) && IsByte(test.green) && IsByte(test.blue));
}

std::int32_t ClampedErrorSquared(const BlobPixelTest& test) {
  return test.errorSquared > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(test.errorSquared);
}

void MarkBlobRow_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                      int bytesPerPixel, const BlobPixelTest& test, std::uint8_t* marks) {
  if (!BlobTestFitsVectors(test)) {
    MarkBlobRow_Portable(row, remembered, pixels, bytesPerPixel, test, marks);
    return;
  }
  const int groups = pixels / 8;
  const std::int32_t limit = ClampedErrorSquared(test);
  if (test.kind == BlobTestKind::kChange) {
    if (bytesPerPixel == 4) {
      MarkChangedGroups4_Avx2(row, remembered, groups, limit, marks);
    } else {
      MarkChangedGroups3_Avx2(row, remembered, groups, limit, marks);
    }
  } else {
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(test.blue),
                                 static_cast<std::uint8_t>(test.green),
                                 static_cast<std::uint8_t>(test.red)};
    if (bytesPerPixel == 4) {
      MarkColorGroups4_Avx2(row, bgr, groups, limit, marks);
    } else {
      MarkColorGroups3_Avx2(row, bgr, groups, limit, marks);
    }
  }
  const int done = groups * 8;
  if (done < pixels) {
    const int offset = done * bytesPerPixel;
    MarkBlobRow_Portable(row + offset, remembered + offset, pixels - done, bytesPerPixel, test,
                         marks + groups);
  }
}

MarkBlobRowFn BestMarkBlobRow() {
  static const MarkBlobRowFn best =
      PickKernel<MarkBlobRowFn>({.portable = &MarkBlobRow_Portable, .avx2 = &MarkBlobRow_Avx2});
  return best;
}

}  // namespace velantor
