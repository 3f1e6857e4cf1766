#include "analysis/blob_runs.h"

#include <bit>
#include <cstring>

namespace velantor {

int GatherRowRuns_Reference(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                            int bytesPerPixel, const BlobPixelTest& test, PixelRun* runs) {
  int count = 0;
  bool inRun = false;
  for (int x = 0; x < pixels; ++x) {
    if (count == kMaxRunsPerRow) continue;
    const int offset = x * bytesPerPixel;
    if (IsMarked(test, row + offset, remembered + offset)) {
      if (!inRun) {
        runs[count++] = PixelRun{x, x};
        inRun = true;
      } else {
        runs[count - 1].end = x;
      }
    } else {
      inRun = false;
    }
  }
  return count;
}

namespace {

std::uint64_t MarkWord(const std::uint8_t* marks, int index) {
  std::uint64_t word;
  std::memcpy(&word, marks + index * 8, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

// Word by word: a run starts at a set bit after a clear one and ends before a clear bit after
// a set one, so each run costs two bit scans however long it is.
int RunsFromMarks(const std::uint8_t* marks, int pixels, PixelRun* runs) {
  int count = 0;
  bool inRun = false;
  const int words = (pixels + 63) / 64;
  for (int w = 0; w < words; ++w) {
    std::uint64_t word = MarkWord(marks, w);
    const int left = pixels - w * 64;
    if (left < 64) word &= (std::uint64_t{1} << left) - 1;
    const std::uint64_t before = (word << 1) | (inRun ? 1u : 0u);
    const std::uint64_t starts = word & ~before;
    std::uint64_t edges = starts | (~word & before);
    while (edges != 0) {
      const int bit = std::countr_zero(edges);
      const int column = w * 64 + bit;
      if ((starts >> bit) & 1u) {
        runs[count++] = PixelRun{column, column};
        if (count == kMaxRunsPerRow) return count;
      } else {
        runs[count - 1].end = column - 1;
      }
      edges &= edges - 1;
    }
    inRun = (word >> 63) != 0;
  }
  if (inRun) runs[count - 1].end = pixels - 1;
  return count;
}

}  // namespace velantor
