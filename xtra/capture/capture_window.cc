#include "capture/capture_window.h"

#include <chrono>
#include <thread>

#include "capture/frame_store.h"
#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace velantor {

LRESULT SendToCapture(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = LibraryFrameStore().capture_window;
  if (window == 0 || !IsWindow(window)) return 0;
  return SendMessageA(window, message, wParam, lParam);
}

void CaptureEndWait() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kCaptureEndWaitLimitMs);
  for (;;) {
    // Handles the status the capture thread sends as it ends.
    MSG msg;
    PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
    CAPSTATUS status{};
    if (SendToCapture(WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status)) == 0) {
      return;
    }
    if (status.fCapturingNow == 0) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    // The capture thread needs the processor more than this loop does.
    std::this_thread::yield();
  }
}

void CloseCaptureWindow() {
  // A new capture window has no capture file: the recording ends with this one (its file is
  // finished before its capture ends), and a switch left on would keep asking for it.
  FrameStore& store = LibraryFrameStore();
  store.recording = 0;
  if (store.capture_window == 0) return;
  SendToCapture(WM_CAP_ABORT, 0, 0);
  SendToCapture(WM_CAP_STOP, 0, 0);
  SendToCapture(WM_CAP_SET_CALLBACK_FRAME, 0, 0);
  SendToCapture(WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0, 0);
  SendToCapture(WM_CAP_SET_CALLBACK_YIELD, 0, 0);
  CaptureEndWait();
  DestroyWindow(store.capture_window);
  store.capture_window = 0;
}

}  // namespace velantor
