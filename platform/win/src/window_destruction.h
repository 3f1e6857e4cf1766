// Destroying a window tree, shared by DestroyWindow, a refused WM_CREATE and thread exit.
#pragma once

#include "win/win_window.h"

namespace winsys {

// Destroys `hwnd`, which the calling thread must own, children first: each window gets
// WM_DESTROY, then its handle, its device contexts and the messages still queued for it die.
// Answers false for a handle that names no window or one already being destroyed.
bool DestroyWindowTree(HWND hwnd);

}  // namespace winsys
