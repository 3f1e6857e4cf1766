// Process-wide capture state beside the frame store: the stage window the capture window lives
// on, its device context, the drawing handle, the driver's format block and the recording
// switch. Host thread only.
#pragma once

#include <cstdint>

#include "vfw/vfw_bitmap.h"
#include "vfw/vfw_drawdib.h"
#include "win/win_types.h"

namespace velantor {

extern HWND hwnd;
extern HDC hDC;
extern HDRAWDIB myHDRAWDIB;
// The size in bytes of the driver's format block, and the block; null until a capture starts.
extern std::int32_t dwSize;
extern BITMAPINFOHEADER* bmi;
// 1 while recording into the capture file.
extern std::int32_t capturing;

// The format block's header, or null when there is no block or it is too small to hold one.
BITMAPINFOHEADER* FormatHeader();

}  // namespace velantor
