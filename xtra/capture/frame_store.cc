#include "capture/frame_store.h"

#include <optional>

#include "capture/ingest_format.h"
#include "shell/global_bytes.h"
#include "win/win_window.h"

namespace velantor {

namespace {

IngestFormat IngestFormatOf(const FrameStore& store) {
  IngestFormat format;
  format.fits =
      CheckFormat(store.width, store.height, store.bytes_per_pixel) == FormatVerdict::kFits;
  if (format.fits) format.layout = IngestLayout(store.width, store.height, store.bytes_per_pixel);
  format.flipH = store.flip_horizontal != 0;
  format.flipV = store.flip_vertical != 0;
  return format;
}

}  // namespace

std::int32_t LineLengthFor(std::int32_t pixelsPerRow, std::int32_t bytesPerPixel) {
  if (pixelsPerRow <= 0 || bytesPerPixel <= 0) return 0;
  const std::int64_t bytes = static_cast<std::int64_t>(pixelsPerRow) * bytesPerPixel;
  const std::int64_t rounded = (bytes + 3) / 4 * 4;
  return rounded > INT32_MAX ? 0 : static_cast<std::int32_t>(rounded);
}

FormatVerdict CheckFormat(std::int32_t pixelsPerRow, std::int32_t rows,
                          std::int32_t bytesPerPixel) {
  if (rows < 0) return FormatVerdict::kTopDown;
  if (bytesPerPixel < 1 || bytesPerPixel > 4) return FormatVerdict::kDepthUnsupported;
  if (pixelsPerRow > kMaxFrameWidth || rows > kMaxFrameHeight) return FormatVerdict::kTooLarge;
  if (pixelsPerRow < 1 || rows < 1) return FormatVerdict::kEmpty;
  return FormatVerdict::kFits;
}

FrameStore::~FrameStore() {
  // The current-frame buffer belongs to the frame exchange.
  for (std::uint8_t* buffer :
       {remembered_pixels, background_pixels, masked_output, cast_member_pixels, mask_snapshot}) {
    FreeGlobalBytes(buffer);
  }
  FreeGlobalBytes(format_block);
}

bool FrameStore::HasFrameGeometry() const {
  return CheckFormat(width, height, bytes_per_pixel) == FormatVerdict::kFits &&
         stride >= width * bytes_per_pixel && std::int64_t{stride} * height <= kFrameBufferBytes;
}

FrameView FrameStore::ViewOf(const std::uint8_t* pixels) const {
  if (pixels == nullptr || !HasFrameGeometry()) return FrameView{};
  return FrameView{pixels, width, height, stride, bytes_per_pixel};
}

FrameView FrameStore::Current() const { return ViewOf(current_pixels); }
FrameView FrameStore::Remembered() const { return ViewOf(remembered_pixels); }
FrameView FrameStore::Background() const { return ViewOf(background_pixels); }

FormatVerdict FrameStore::SetGeometry(std::int32_t pixelsPerRow, std::int32_t rows,
                                      std::int32_t bytesPerPixel) {
  const FormatVerdict verdict = CheckFormat(pixelsPerRow, rows, bytesPerPixel);
  const bool fits = verdict == FormatVerdict::kFits;
  width = fits ? pixelsPerRow : 0;
  height = fits ? rows : 0;
  bytes_per_pixel = bytesPerPixel;
  stride = LineLengthFor(width, bytes_per_pixel);
  frame_bytes = stride * height;
  PublishIngestFormat(IngestFormatOf(*this));
  return verdict;
}

void FrameStore::PublishFlips() const { PublishIngestFormat(IngestFormatOf(*this)); }

void FrameStore::AllocateBuffers(void (*onFailure)(FrameBuffer buffer, void* context),
                                 void* context) {
  struct Slot {
    FrameBuffer id;
    std::uint8_t** pointer;
  };
  const Slot slots[] = {
      {FrameBuffer::kData, &current_pixels},           {FrameBuffer::kOldData, &remembered_pixels},
      {FrameBuffer::kBackground, &background_pixels},  {FrameBuffer::kMask, &masked_output},
      {FrameBuffer::kCastMember, &cast_member_pixels}, {FrameBuffer::kLast, &mask_snapshot},
  };
  for (const Slot& slot : slots) {
    if (*slot.pointer != nullptr) continue;
    if (slot.id == FrameBuffer::kData) {
      *slot.pointer = CurrentFrameExchange().Arm();
    } else {
      *slot.pointer = AllocateGlobalBytes(kFrameBufferBytes);
    }
    if (*slot.pointer == nullptr && onFailure != nullptr) onFailure(slot.id, context);
  }
}

void FrameStore::DetachCurrentFrame() {
  CurrentFrameExchange().Disarm();
  current_pixels = nullptr;
}

void FrameStore::LatchNewestFrame() {
  if (current_pixels != nullptr) current_pixels = CurrentFrameExchange().Latch();
}

BITMAPINFOHEADER* FrameStore::FormatHeader() const {
  return format_block_size >= static_cast<std::int32_t>(sizeof(BITMAPINFOHEADER)) ? format_block
                                                                                  : nullptr;
}

namespace {

// Made on first use and destroyed when the library is unloaded. Held in place rather than on
// the heap, so that making it cannot fail.
std::optional<FrameStore>& LibraryStoreSlot() {
  static std::optional<FrameStore> store(std::in_place);
  return store;
}

}  // namespace

FrameStore& LibraryFrameStore() { return *LibraryStoreSlot(); }

bool ReplaceLibraryFrameStore() {
  std::optional<FrameStore>& slot = LibraryStoreSlot();
  FrameStore& old = *slot;
  if (old.capture_window != 0) return false;
  old.DetachCurrentFrame();
  if (old.draw_dib != 0) DrawDibClose(old.draw_dib);
  if (old.stage_dc != 0) ReleaseDC(WindowFromDC(old.stage_dc), old.stage_dc);
  slot.emplace();
  slot->PublishFlips();
  return true;
}

}  // namespace velantor
