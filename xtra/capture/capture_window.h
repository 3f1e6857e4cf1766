// Talking to the capture window. Host thread only.
#pragma once

#include "win/win_types.h"

namespace velantor {

// Sends a message to the capture window while it exists; skipped, answering 0 (failure), when
// hwndC names no window.
LRESULT SendToCapture(UINT message, WPARAM wParam, LPARAM lParam);

// Waits until the capture window no longer captures, letting the host thread handle what the
// capture thread sends meanwhile. Ends at once when the window is gone.
void CaptureEndWait();

// Aborts and stops the capture, removes the callbacks, waits for the capture to end and
// destroys the capture window. Nothing when there is none.
void CloseCaptureWindow();

}  // namespace velantor
