// The frame store: the geometry of the capture format, the six frame buffers, the two mask
// planes, the flip switches, the capture window with the stage it lives on, and the mask
// settings with the two fills. One per loaded library, shared by every instance.
//
// Every buffer holds a frame as a bottom-up DIB without header: `height` rows of `stride`
// bytes, stored row 0 (the bottom line of the picture) first, each pixel blue, green, red and,
// at 32 bits, a fourth byte that travels with the frame.
//
// Threads: everything here belongs to the host's thread, except that the capture thread's
// ingestion reads the format through ingest_format.h's published copy and writes frames
// through the frame exchange, never through the store.
//
// The comment beside each field gives the name the Xtra's design uses for it.
#pragma once

#include <cstdint>

#include "capture/frame_view.h"
#include "masking/fill_settings.h"
#include "masking/refinement_settings.h"
#include "vfw/vfw_bitmap.h"
#include "vfw/vfw_drawdib.h"
#include "win/win_types.h"

namespace velantor {

inline constexpr std::int32_t kMaxFrameWidth = 640;
inline constexpr std::int32_t kMaxFrameHeight = 480;
// Room for 640 x 480 pixels of 4 bytes, whatever the format.
inline constexpr std::int32_t kFrameBufferBytes = 1228800;

// A cell plane indexed [column][stored row], as the frame store's mask planes are.
using MaskCells = std::uint8_t (*)[kMaxFrameHeight];

// Why the frame store takes or refuses a format, in the order a refusal is named.
enum class FormatVerdict {
  kFits,
  kTopDown,           // a negative height: rows stored top-down
  kDepthUnsupported,  // other than 1 to 4 bytes per pixel
  kTooLarge,          // wider than 640 or taller than 480
  kEmpty,             // no pixel or no row: nothing to store, nothing to say
};

// The verdict on a format of `pixelsPerRow` x `rows` at `bytesPerPixel`. Only kFits is stored.
FormatVerdict CheckFormat(std::int32_t pixelsPerRow, std::int32_t rows, std::int32_t bytesPerPixel);

// bytesPerPixel * pixelsPerRow rounded up to a multiple of 4, computed without overflow; 0 for
// negative or zero sizes.
std::int32_t LineLengthFor(std::int32_t pixelsPerRow, std::int32_t bytesPerPixel);

// Which buffer failed to be allocated.
enum class FrameBuffer { kData, kOldData, kBackground, kMask, kCastMember, kLast };

class FrameStore {
 public:
  FrameStore() { foreground_fill.type = kFillLiveVideo; }
  FrameStore(const FrameStore&) = delete;
  FrameStore& operator=(const FrameStore&) = delete;
  // Frees the buffers, the fill images and the format block: a host that unloads the library
  // gets their memory back.
  ~FrameStore();

  // The frames the methods read, or an empty view when that frame cannot be read: before the
  // first InitVideo, after a refused format (0 x 0), when its buffer failed to be allocated,
  // or with a geometry the buffers cannot hold. This is the one readability rule.
  FrameView Current() const;     // data_ptr, latched for the running Lingo call
  FrameView Remembered() const;  // olddata_ptr
  FrameView Background() const;  // background_ptr
  // The geometry alone, without pixels, whether or not a frame can be read: the layout the
  // masked output is composed in and fill images are converted to.
  FrameView Layout() const { return FrameView{nullptr, width, height, stride, bytes_per_pixel}; }

  // Whether the geometry describes a frame the buffers and the mask planes can hold, with rows
  // long enough for their pixels. The views above and the mask planes' frame follow it.
  bool HasFrameGeometry() const;

  // Sets the geometry, recomputes stride and frame_bytes, and tells ingestion. A format that
  // does not fit is refused: the frame becomes empty (width, height, stride and frame_bytes 0,
  // bytes_per_pixel as asked), so no method reads or writes a frame of it and ingestion stores
  // nothing. Answers the verdict.
  FormatVerdict SetGeometry(std::int32_t pixelsPerRow, std::int32_t rows,
                            std::int32_t bytesPerPixel);

  // Tells ingestion the current flip switches. Called after either changes.
  void PublishFlips() const;

  // Allocates, in the order of FrameBuffer, each buffer whose pointer is null, and arms
  // ingestion once the current-frame buffer exists. `onFailure` is called for each buffer that
  // cannot be allocated, which stays null. Buffers are never freed while the library is
  // loaded; the reference frames keep their contents across captures.
  void AllocateBuffers(void (*onFailure)(FrameBuffer buffer, void* context), void* context);

  // Drops the current frame: current_pixels becomes null and ingestion stores nothing until
  // AllocateBuffers gives it a fresh, zero-filled current-frame buffer.
  void DetachCurrentFrame();

  // Makes the newest completely stored frame the current one.
  void LatchNewestFrame();

  // The format block's header, or null when there is no block or it is too small to hold one.
  BITMAPINFOHEADER* FormatHeader() const;

  // Geometry, set only through SetGeometry.
  std::int32_t width = 0;            // width
  std::int32_t height = 0;           // height
  std::int32_t bytes_per_pixel = 3;  // bytesPP
  std::int32_t stride = 0;           // linelength: bytes_per_pixel * width, rounded up to 4
  std::int32_t frame_bytes = 0;      // storage: stride * height

  // Buffers of kFrameBufferBytes; null until the first capture allocates them. They, the
  // format block and the fill images are global memory blocks (shell/global_bytes.h).
  std::uint8_t* current_pixels = nullptr;      // data_ptr: the latched frame (frame_exchange.h)
  std::uint8_t* remembered_pixels = nullptr;   // olddata_ptr: what Remember and the blob
                                               // trackers kept
  std::uint8_t* background_pixels = nullptr;   // background_ptr: maskSetBackground's frame
  std::uint8_t* masked_output = nullptr;       // mask_ptr: the composed, masked frame
  std::uint8_t* cast_member_pixels = nullptr;  // castmember_ptr: allocated, read by nothing
  std::uint8_t* mask_snapshot = nullptr;       // last_ptr: the live frame a mask call read

  // Cell planes indexed [column][stored row]: the 480 cells of one column lie next to each
  // other.
  std::uint8_t mask_cells[kMaxFrameWidth][kMaxFrameHeight] = {};     // mask: the mask itself
  std::uint8_t scratch_cells[kMaxFrameWidth][kMaxFrameHeight] = {};  // mask2: where a
                                                                     // refinement pass writes

  // Nonzero mirrors delivered pictures left to right / turns them upside down.
  std::int32_t flip_horizontal = 0;  // flipH
  std::int32_t flip_vertical = 0;    // flipV

  HWND capture_window = 0;             // hwndC: the one capture window; 0 when there is none
  HWND stage_window = 0;               // hwnd: the stage's window, the capture window's parent
  HDC stage_dc = 0;                    // hDC: the stage window's device context
  HDRAWDIB draw_dib = 0;               // myHDRAWDIB
  std::int32_t format_block_size = 0;  // dwSize: bytes of format_block
  BITMAPINFOHEADER* format_block = nullptr;  // bmi: the driver's format block
  std::int32_t recording = 0;                // capturing: 1 while recording into the capture file

  RefinementSettings refinement;  // closeHoles, growShrink, makeOutline, makesmooth
  // Removed areas are black and the foreground is the live video until the setters say else.
  FillSetting mask_fill;        // maskFill, maskR/G/B, maskDIB
  FillSetting foreground_fill;  // foregroundFill, foregroundR/G/B, foregroundDIB

 private:
  FrameView ViewOf(const std::uint8_t* pixels) const;
};

// The library's frame store.
FrameStore& LibraryFrameStore();

// Gives the library a new frame store, as a freshly loaded library has it: no geometry, no
// buffers, flips, fills and refinement settings at their defaults. The old store's buffers,
// fill images and format block are freed, its drawing handle is closed and its stage device
// context given back; ingestion is shut out and told the empty format. Host thread only.
//
// For test programs: their cases share one loaded library and would otherwise inherit each
// other's store. Refused, answering false and changing nothing, while a capture window exists,
// since that window's capture thread and the instance that opened it still count on the store.
bool ReplaceLibraryFrameStore();

}  // namespace velantor
