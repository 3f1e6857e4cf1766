// Talking to the capture window. Host thread only.
#pragma once

#include "win/win_types.h"

namespace velantor {

// Sends a message to the capture window while it exists; skipped, answering 0 (failure), when
// hwndC names no window.
LRESULT SendToCapture(UINT message, WPARAM wParam, LPARAM lParam);

// How long the capture-end wait lasts at most. A capture normally ends within a frame time
// plus the time its recording needs to write its last queued frames and its index; one whose
// driver is stuck delivering nothing would otherwise keep the movie waiting for good.
inline constexpr int kCaptureEndWaitLimitMs = 3000;

// Waits until the capture window no longer captures, letting the host thread handle what the
// capture thread sends meanwhile. Ends at once when the window is gone, and gives up after
// kCaptureEndWaitLimitMs: whatever needs the capture to be over (a new capture file, a format)
// is then refused by the window, and the next DoStep tries again.
void CaptureEndWait();

// Aborts and stops the capture, removes the callbacks, waits for the capture to end and
// destroys the capture window, and switches recording off. A capture that does not end within
// a few seconds (a driver stuck in its read) is left behind by the window, which still goes at
// once; nothing of it reaches the frame store again.
void CloseCaptureWindow();

}  // namespace velantor
