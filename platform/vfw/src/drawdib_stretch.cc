#include "drawdib_stretch.h"

#include <algorithm>
#include <vector>

namespace vfw_draw {
namespace {

// The source coordinate shown at `offset` pixels into a destination span; 64 bits hold the
// product of two 32-bit sizes.
std::int64_t SourceAt(std::int64_t offset, std::int64_t sourceStart, std::int64_t sourceSize,
                      std::int64_t destinationSize) {
  return sourceStart + offset * sourceSize / destinationSize;
}

// One destination row: pixel k takes the source pixel at byte offset columnOffsets[k].
void StretchRowToRgb(const std::uint8_t* sourceRow, const std::int64_t* columnOffsets,
                     std::uint8_t* destination, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t* pixel = sourceRow + columnOffsets[k];
    destination[0] = pixel[2];
    destination[1] = pixel[1];
    destination[2] = pixel[0];
    destination += 3;
  }
}

// The run [first, last) of destination coordinates inside both the window's [0, limit) and
// the span, whose source coordinate lies in the picture's [0, sourceLimit). The source
// coordinate never decreases along the span, so the run is contiguous.
struct Run {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

Run VisibleRun(std::int64_t start, std::int64_t size, std::int64_t limit, std::int64_t sourceStart,
               std::int64_t sourceSize, std::int64_t sourceLimit) {
  Run run{std::max<std::int64_t>(start, 0), std::min(start + size, limit)};
  while (run.first < run.last && SourceAt(run.first - start, sourceStart, sourceSize, size) < 0) {
    ++run.first;
  }
  while (run.last > run.first &&
         SourceAt(run.last - 1 - start, sourceStart, sourceSize, size) >= sourceLimit) {
    --run.last;
  }
  return run;
}

}  // namespace

void StretchIntoSurface(const PictureView& picture, const DrawRect& source,
                        winsys::WindowSurface& surface, const DrawRect& destination) {
  const Run columns = VisibleRun(destination.x, destination.width, surface.width(), source.x,
                                 source.width, picture.width);
  const Run rows = VisibleRun(destination.y, destination.height, surface.height(), source.y,
                              source.height, picture.height);
  if (columns.first >= columns.last || rows.first >= rows.last) return;

  std::vector<std::int64_t> columnOffsets;
  columnOffsets.reserve(static_cast<std::size_t>(columns.last - columns.first));
  for (std::int64_t x = columns.first; x < columns.last; ++x) {
    const std::int64_t column =
        SourceAt(x - destination.x, source.x, source.width, destination.width);
    columnOffsets.push_back(column * picture.bytesPerPixel);
  }
  for (std::int64_t y = rows.first; y < rows.last; ++y) {
    const std::int64_t line =
        SourceAt(y - destination.y, source.y, source.height, destination.height);
    const std::int64_t stored = picture.bottomUp ? picture.height - 1 - line : line;
    StretchRowToRgb(picture.bits + stored * picture.rowBytes, columnOffsets.data(),
                    surface.Row(static_cast<LONG>(y)) + columns.first * 3, columnOffsets.size());
  }
}

}  // namespace vfw_draw
