#include "capture/frame_ingestion.h"

#include <atomic>
#include <cstring>

#include "capture/frame_exchange.h"

namespace velantor {

namespace {
std::atomic<std::uint64_t> g_dropped{0};
}  // namespace

void StoreDeliveredFrame(const std::uint8_t* src, std::uint8_t* dst, const IngestFormat& format,
                         MirrorRowFn mirror) {
  const std::int32_t rowBytes = format.layout.stride;
  const std::int32_t rows = format.layout.height;
  if (!format.flipH && !format.flipV) {
    std::memcpy(dst, src, static_cast<std::size_t>(format.layout.Bytes()));
    return;
  }
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::int32_t from = format.flipV ? rows - 1 - r : r;
    const std::uint8_t* srcRow = src + static_cast<std::ptrdiff_t>(from) * rowBytes;
    std::uint8_t* dstRow = dst + static_cast<std::ptrdiff_t>(r) * rowBytes;
    if (format.flipH) {
      mirror(srcRow, dstRow, format.layout.width, format.layout.bytes_per_pixel);
    } else {
      // Upside down only: whole stored rows move, the bytes after the last pixel included.
      std::memcpy(dstRow, srcRow, static_cast<std::size_t>(rowBytes));
    }
  }
}

LRESULT VideoStreamCallback(HWND /*window*/, VIDEOHDR* header) {
  const IngestFormat format = PublishedIngestFormat();
  const bool whole = header != nullptr && header->lpData != nullptr && format.fits &&
                     header->dwBytesUsed >= static_cast<DWORD>(format.layout.Bytes());
  const bool stored = whole && CurrentFrameExchange().Deliver([&](std::uint8_t* buffer) {
    StoreDeliveredFrame(header->lpData, buffer, format, BestMirrorRow());
    return true;
  });
  if (!stored) g_dropped.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

std::uint64_t DroppedFrameCount() { return g_dropped.load(std::memory_order_relaxed); }

}  // namespace velantor
