// DrawDib: drawing frames into a device context.
#pragma once

#include "vfw/vfw_bitmap.h"
#include "win/win_types.h"

using HDRAWDIB = std::uint32_t;

// A new drawing handle; 0 when none can be made.
VELANTOR_WIN_API HDRAWDIB DrawDibOpen();
// Closes the handle; FALSE for a handle that names none.
VELANTOR_WIN_API BOOL DrawDibClose(HDRAWDIB handle);

// Draws the source rectangle of an uncompressed 24- or 32-bit picture (header and bits) into
// the destination rectangle of the window that `hdc` draws into, stretching or shrinking it by
// nearest neighbour: destination pixel (x, y) of the rectangle shows source pixel
// (xSrc + x * dxSrc / dxDst, ySrc + y * dySrc / dyDst), both divisions rounding down.
//
// The source is measured from the top-left corner of the picture as it is seen, whichever
// order its rows are stored in (bottom-up for a positive biHeight). The rectangles may reach
// beyond the window and the picture: only the destination pixels that lie in the window and
// show a source pixel inside the picture are drawn, every other pixel keeps what it had, and
// nothing is read or written outside the window's pixels or the picture's
// biWidth x |biHeight| rows, each padded to a multiple of 4 bytes. A rectangle of zero or
// negative width or height draws nothing.
//
// Answers TRUE when the request was valid, drawn pixels or not; FALSE, drawing nothing, for a
// handle that names no drawing handle, a dead device context, a null header or bits, or a
// picture that is not uncompressed 24 or 32 bits with a positive width and a nonzero height,
// or an empty or inverted rectangle. `flags` is accepted and not used.
VELANTOR_WIN_API BOOL DrawDibDraw(HDRAWDIB handle, HDC hdc, int xDst, int yDst, int dxDst,
                                  int dyDst, const BITMAPINFOHEADER* header, const void* bits,
                                  int xSrc, int ySrc, int dxSrc, int dySrc, UINT flags);
