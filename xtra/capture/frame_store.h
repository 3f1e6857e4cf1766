// The frame store: the geometry of the capture format, the six frame buffers, the two mask
// planes, the flip switches and the capture window. One per loaded Xtra, shared by every
// instance.
//
// Every buffer holds a frame as a bottom-up DIB without header: `height` rows of `linelength`
// bytes, stored row 0 (the bottom line of the picture) first, each pixel blue, green, red and,
// at 32 bits, a fourth byte that travels with the frame.
//
// Threads: everything here belongs to the host's thread, except that the capture thread's
// ingestion reads the format through frame_ingestion.h's published copy and writes frames
// through the frame exchange, never through these globals.
#pragma once

#include <cstdint>

#include "win/win_types.h"

namespace velantor {

inline constexpr std::int32_t kMaxFrameWidth = 640;
inline constexpr std::int32_t kMaxFrameHeight = 480;
// Room for 640 x 480 pixels of 4 bytes, whatever the format.
inline constexpr std::int32_t kFrameBufferBytes = 1228800;

// Geometry, set only by capture. linelength is bytesPP * width rounded up to a multiple of 4;
// storage is linelength * height.
extern std::int32_t width;
extern std::int32_t height;
extern std::int32_t bytesPP;
extern std::int32_t linelength;
extern std::int32_t storage;

// The current frame as of the running Lingo call (see frame_exchange.h: it is latched when a
// call starts and stays put until the call returns), and the frames the methods keep.
extern std::uint8_t* data_ptr;
extern std::uint8_t* olddata_ptr;
extern std::uint8_t* background_ptr;
extern std::uint8_t* mask_ptr;
extern std::uint8_t* castmember_ptr;
extern std::uint8_t* last_ptr;

// Mask planes indexed [column][stored row]: the 480 cells of one column lie next to each other.
extern std::uint8_t mask[kMaxFrameWidth][kMaxFrameHeight];
extern std::uint8_t mask2[kMaxFrameWidth][kMaxFrameHeight];

// Nonzero flipH mirrors delivered pictures left to right; nonzero flipV turns them upside down.
extern std::int32_t flipH;
extern std::int32_t flipV;

// The one capture window; 0 when there is none.
extern HWND hwndC;

// bytesPP * width rounded up to a multiple of 4, computed without overflow; 0 for negative or
// zero sizes.
std::int32_t LineLengthFor(std::int32_t pixelsPerRow, std::int32_t bytesPerPixel);

// Whether a format fits the buffers and the mask planes: 1..640 pixels by 1..480 rows at
// 1..4 bytes per pixel. Frames of any other format are not stored.
bool FormatFitsFrameStore(std::int32_t pixelsPerRow, std::int32_t rows, std::int32_t bytesPerPixel);

// Sets width, height and bytesPP, recomputes linelength and storage, and tells ingestion.
// A format that does not fit is refused: the frame becomes empty (width, height, linelength
// and storage 0, bytesPP as asked), so no method reads or writes a frame of it and ingestion
// stores nothing; answers false then.
bool SetFrameGeometry(std::int32_t pixelsPerRow, std::int32_t rows, std::int32_t bytesPerPixel);

// Tells ingestion the current flip switches. Called after flipH or flipV changes.
void PublishFlips();

// Which buffer failed to be allocated.
enum class FrameBuffer { kData, kOldData, kBackground, kMask, kCastMember, kLast };

// Allocates, in the order of FrameBuffer, each buffer whose pointer is null, and arms ingestion
// once the current-frame buffer exists. `onFailure` is called for each buffer that cannot be
// allocated, which stays null.
void AllocateFrameBuffers(void (*onFailure)(FrameBuffer buffer, void* context), void* context);

// Drops the current frame: data_ptr becomes null and ingestion stores nothing until
// AllocateFrameBuffers gives it a fresh, zero-filled current-frame buffer.
void DetachCurrentFrame();

// Makes the newest completely stored frame the current one (data_ptr). Host thread.
void LatchNewestFrame();

}  // namespace velantor
