// Reading what has been drawn into a window, for hosts and tests: the stand-in keeps each
// window's pixels (see DrawDibDraw), and a host shows or saves them. Xtras never include this
// header; they draw through a device context.
#pragma once

#include "win/win_types.h"

// The size of the window's pixels, its client size; FALSE, writing nothing, for a handle that
// names no window. A window too large to keep pixels for answers 0 x 0.
VELANTOR_WIN_API BOOL VelGetWindowSurfaceSize(HWND hwnd, LONG* width, LONG* height);

// Copies the window's pixels into `rgb` as top-down rows of red, green, blue bytes without
// padding. FALSE, writing nothing, for a handle that names no window or a buffer of fewer than
// width * height * 3 bytes.
VELANTOR_WIN_API BOOL VelReadWindowSurface(HWND hwnd, BYTE* rgb, SIZE_T bytes);

// The smallest rectangle, in client coordinates, holding every pixel drawn into the window
// since it was made (by DrawDibDraw): a host lays what it draws itself under it. All zero when
// nothing was drawn. FALSE, writing nothing, for a handle that names no window or a null
// `drawn`.
VELANTOR_WIN_API BOOL VelGetWindowSurfaceDrawnRect(HWND hwnd, RECT* drawn);
