#include "capture/frame_store.h"

#include <atomic>
#include <initializer_list>
#include <new>

#include "capture/ingest_format.h"

namespace velantor {

std::int32_t width = 0;
std::int32_t height = 0;
std::int32_t bytesPP = 3;
std::int32_t linelength = 0;
std::int32_t storage = 0;

std::uint8_t* data_ptr = nullptr;
std::uint8_t* olddata_ptr = nullptr;
std::uint8_t* background_ptr = nullptr;
std::uint8_t* mask_ptr = nullptr;
std::uint8_t* castmember_ptr = nullptr;
std::uint8_t* last_ptr = nullptr;

std::uint8_t mask[kMaxFrameWidth][kMaxFrameHeight] = {};
std::uint8_t mask2[kMaxFrameWidth][kMaxFrameHeight] = {};

std::int32_t flipH = 0;
std::int32_t flipV = 0;

HWND hwndC = 0;

namespace {

FrameExchange g_exchange;

// The buffers live as long as the library: a host that unloads it gets their memory back.
struct ReferenceBuffersRelease {
  ~ReferenceBuffersRelease() {
    for (std::uint8_t** buffer :
         {&olddata_ptr, &background_ptr, &mask_ptr, &castmember_ptr, &last_ptr}) {
      delete[] * buffer;
      *buffer = nullptr;
    }
  }
} g_release_reference_buffers;

// Layout: width in bits 0-15, height 16-31, bytesPP 32-39, then flipH, flipV and fits.
std::atomic<std::uint64_t> g_ingest_format{0};

constexpr std::uint64_t kFlipHBit = 1ull << 40;
constexpr std::uint64_t kFlipVBit = 1ull << 41;
constexpr std::uint64_t kFitsBit = 1ull << 42;

IngestFormat CurrentIngestFormat() {
  IngestFormat format;
  format.fits = FormatFitsFrameStore(width, height, bytesPP);
  if (format.fits) {
    format.width = width;
    format.height = height;
    format.bytesPP = bytesPP;
  }
  format.flipH = flipH != 0;
  format.flipV = flipV != 0;
  return format;
}

}  // namespace

std::int32_t IngestFormat::LineLength() const { return LineLengthFor(width, bytesPP); }
std::int32_t IngestFormat::Storage() const { return LineLength() * height; }

void PublishIngestFormat(const IngestFormat& format) {
  std::uint64_t word = 0;
  if (format.fits) {
    word = static_cast<std::uint64_t>(format.width) |
           static_cast<std::uint64_t>(format.height) << 16 |
           static_cast<std::uint64_t>(format.bytesPP) << 32 | kFitsBit;
  }
  if (format.flipH) word |= kFlipHBit;
  if (format.flipV) word |= kFlipVBit;
  g_ingest_format.store(word, std::memory_order_relaxed);
}

IngestFormat PublishedIngestFormat() {
  const std::uint64_t word = g_ingest_format.load(std::memory_order_relaxed);
  IngestFormat format;
  format.fits = (word & kFitsBit) != 0;
  format.width = static_cast<std::int32_t>(word & 0xFFFF);
  format.height = static_cast<std::int32_t>((word >> 16) & 0xFFFF);
  format.bytesPP = static_cast<std::int32_t>((word >> 32) & 0xFF);
  format.flipH = (word & kFlipHBit) != 0;
  format.flipV = (word & kFlipVBit) != 0;
  return format;
}

FrameExchange& CurrentFrameExchange() { return g_exchange; }

std::int32_t LineLengthFor(std::int32_t pixelsPerRow, std::int32_t bytesPerPixel) {
  if (pixelsPerRow <= 0 || bytesPerPixel <= 0) return 0;
  const std::int64_t bytes = static_cast<std::int64_t>(pixelsPerRow) * bytesPerPixel;
  const std::int64_t rounded = (bytes + 3) / 4 * 4;
  return rounded > INT32_MAX ? 0 : static_cast<std::int32_t>(rounded);
}

bool FormatFitsFrameStore(std::int32_t pixelsPerRow, std::int32_t rows,
                          std::int32_t bytesPerPixel) {
  return pixelsPerRow >= 1 && pixelsPerRow <= kMaxFrameWidth && rows >= 1 &&
         rows <= kMaxFrameHeight && bytesPerPixel >= 1 && bytesPerPixel <= 4;
}

bool SetFrameGeometry(std::int32_t pixelsPerRow, std::int32_t rows, std::int32_t bytesPerPixel) {
  const bool fits = FormatFitsFrameStore(pixelsPerRow, rows, bytesPerPixel);
  width = fits ? pixelsPerRow : 0;
  height = fits ? rows : 0;
  bytesPP = bytesPerPixel;
  linelength = LineLengthFor(width, bytesPP);
  storage = linelength * height;
  PublishIngestFormat(CurrentIngestFormat());
  return fits;
}

void PublishFlips() { PublishIngestFormat(CurrentIngestFormat()); }

void AllocateFrameBuffers(void (*onFailure)(FrameBuffer buffer, void* context), void* context) {
  struct Slot {
    FrameBuffer id;
    std::uint8_t** pointer;
  };
  const Slot slots[] = {
      {FrameBuffer::kData, &data_ptr},
      {FrameBuffer::kOldData, &olddata_ptr},
      {FrameBuffer::kBackground, &background_ptr},
      {FrameBuffer::kMask, &mask_ptr},
      {FrameBuffer::kCastMember, &castmember_ptr},
      {FrameBuffer::kLast, &last_ptr},
  };
  for (const Slot& slot : slots) {
    if (*slot.pointer != nullptr) continue;
    if (slot.id == FrameBuffer::kData) {
      *slot.pointer = g_exchange.Arm();
    } else {
      // Buffers are never freed while the Xtra is loaded; the reference frames keep their
      // contents across captures.
      *slot.pointer = new (std::nothrow) std::uint8_t[kFrameBufferBytes]();
    }
    if (*slot.pointer == nullptr && onFailure != nullptr) onFailure(slot.id, context);
  }
}

void DetachCurrentFrame() {
  g_exchange.Disarm();
  data_ptr = nullptr;
}

void LatchNewestFrame() {
  if (data_ptr != nullptr) data_ptr = g_exchange.Latch();
}

}  // namespace velantor
