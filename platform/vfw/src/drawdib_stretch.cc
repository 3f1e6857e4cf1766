#include "drawdib_stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vfw_draw {
namespace {

// The source coordinate shown at `offset` pixels into a destination span; 64 bits hold the
// product of two 32-bit sizes.
std::int64_t SourceAt(std::int64_t offset, std::int64_t sourceStart, std::int64_t sourceSize,
                      std::int64_t destinationSize) {
  return sourceStart + offset * sourceSize / destinationSize;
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

struct VisibleArea {
  Run columns;
  Run rows;
};

VisibleArea VisibleRuns(const PictureView& picture, const DrawRect& source,
                        const winsys::WindowSurface& surface, const DrawRect& destination) {
  return {VisibleRun(destination.x, destination.width, surface.width(), source.x, source.width,
                     picture.width),
          VisibleRun(destination.y, destination.height, surface.height(), source.y, source.height,
                     picture.height)};
}

// The byte offset in a source row of the pixel each visible destination column shows.
std::vector<std::int64_t> ColumnOffsets(const PictureView& picture, const DrawRect& source,
                                        const DrawRect& destination, const Run& columns) {
  std::vector<std::int64_t> columnOffsets;
  columnOffsets.reserve(static_cast<std::size_t>(columns.last - columns.first));
  for (std::int64_t x = columns.first; x < columns.last; ++x) {
    const std::int64_t column =
        SourceAt(x - destination.x, source.x, source.width, destination.width);
    columnOffsets.push_back(column * picture.bytesPerPixel);
  }
  return columnOffsets;
}

}  // namespace

void StretchIntoSurface_Reference(const PictureView& picture, const DrawRect& source,
                                  winsys::WindowSurface& surface, const DrawRect& destination) {
  const auto [columns, rows] = VisibleRuns(picture, source, surface, destination);
  if (columns.first >= columns.last || rows.first >= rows.last) return;

  const std::vector<std::int64_t> columnOffsets =
      ColumnOffsets(picture, source, destination, columns);
  for (std::int64_t y = rows.first; y < rows.last; ++y) {
    const std::int64_t line =
        SourceAt(y - destination.y, source.y, source.height, destination.height);
    const std::int64_t stored = picture.bottomUp ? picture.height - 1 - line : line;
    GatherRowToRgb_Reference(picture.bits + stored * picture.rowBytes, columnOffsets.data(), 0,
                             surface.Row(static_cast<LONG>(y)) + columns.first * 3,
                             columnOffsets.size());
  }
}

void StretchIntoSurface(const PictureView& picture, const DrawRect& source,
                        winsys::WindowSurface& surface, const DrawRect& destination,
                        const StretchRows& kernels) {
  const auto [columns, rows] = VisibleRuns(picture, source, surface, destination);
  if (columns.first >= columns.last || rows.first >= rows.last) return;
  const auto count = static_cast<std::size_t>(columns.last - columns.first);
  const std::int64_t firstColumn =
      SourceAt(columns.first - destination.x, source.x, source.width, destination.width);

  // At equal widths the visible source pixels lie next to each other: a straight copy of each
  // row. Otherwise each row gathers through one column map.
  const bool sideBySide = source.width == destination.width;
  std::vector<std::int64_t> columnOffsets;
  std::size_t wordColumns = count;
  if (!sideBySide) {
    columnOffsets = ColumnOffsets(picture, source, destination, columns);
    wordColumns = WordColumns(columnOffsets.data(), count, picture.rowBytes);
  }
  const CopyRowFn copy = picture.bytesPerPixel == 4 ? kernels.copyBgra : kernels.copyBgr;

  // Rows that show the same source line (a picture stretched taller) are copies of the row
  // drawn before them.
  std::int64_t previousLine = -1;
  const std::uint8_t* previousRow = nullptr;
  for (std::int64_t y = rows.first; y < rows.last; ++y) {
    const std::int64_t line =
        SourceAt(y - destination.y, source.y, source.height, destination.height);
    std::uint8_t* row = surface.Row(static_cast<LONG>(y)) + columns.first * 3;
    if (line == previousLine) {
      std::memcpy(row, previousRow, count * 3);
      continue;
    }
    const std::int64_t stored = picture.bottomUp ? picture.height - 1 - line : line;
    const std::uint8_t* sourceRow = picture.bits + stored * picture.rowBytes;
    if (sideBySide) {
      copy(sourceRow + firstColumn * picture.bytesPerPixel, row, count);
    } else {
      kernels.gather(sourceRow, columnOffsets.data(), wordColumns, row, count);
    }
    previousLine = line;
    previousRow = row;
  }
}

}  // namespace vfw_draw
