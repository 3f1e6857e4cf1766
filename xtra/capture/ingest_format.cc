#include "capture/ingest_format.h"

#include <atomic>

#include "capture/frame_store.h"

namespace velantor {

namespace {

FrameExchange g_exchange;

// Layout: width in bits 0-15, height 16-31, bytesPP 32-39, then flipH, flipV and fits.
std::atomic<std::uint64_t> g_ingest_format{0};

constexpr std::uint64_t kFlipHBit = 1ull << 40;
constexpr std::uint64_t kFlipVBit = 1ull << 41;
constexpr std::uint64_t kFitsBit = 1ull << 42;

}  // namespace

FrameView IngestLayout(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel) {
  return FrameView{nullptr, width, height, LineLengthFor(width, bytesPerPixel), bytesPerPixel};
}

void PublishIngestFormat(const IngestFormat& format) {
  std::uint64_t word = 0;
  if (format.fits) {
    word = static_cast<std::uint64_t>(format.layout.width) |
           static_cast<std::uint64_t>(format.layout.height) << 16 |
           static_cast<std::uint64_t>(format.layout.bytes_per_pixel) << 32 | kFitsBit;
  }
  if (format.flipH) word |= kFlipHBit;
  if (format.flipV) word |= kFlipVBit;
  g_ingest_format.store(word, std::memory_order_relaxed);
}

IngestFormat PublishedIngestFormat() {
  const std::uint64_t word = g_ingest_format.load(std::memory_order_relaxed);
  IngestFormat format;
  format.fits = (word & kFitsBit) != 0;
  format.layout = IngestLayout(static_cast<std::int32_t>(word & 0xFFFF),
                               static_cast<std::int32_t>((word >> 16) & 0xFFFF),
                               static_cast<std::int32_t>((word >> 32) & 0xFF));
  format.flipH = (word & kFlipHBit) != 0;
  format.flipV = (word & kFlipVBit) != 0;
  return format;
}

FrameExchange& CurrentFrameExchange() { return g_exchange; }

}  // namespace velantor
