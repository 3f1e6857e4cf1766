// How a capture ends, and the message that tells its window. Private to the platform library.
#pragma once

#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace vfwsys {

enum class CaptureEnd : LPARAM { kStopped = 0, kSourceEnded = 1, kDriverFailed = 2 };

// Sent by a capture thread to its window, cross-thread, as its capture ends: wParam the
// capture's number, lParam its CaptureEnd. The window clears fCapturingNow only when its thread
// handles this, which ties "capture over" to the window thread's own message handling. Far
// above the WM_CAP_ messages so that no public message can collide with it.
inline constexpr UINT kCaptureEndedMessage = WM_USER + 0x7C00;

}  // namespace vfwsys
