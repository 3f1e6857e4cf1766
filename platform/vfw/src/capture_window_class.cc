// The capture window class: capCreateCaptureWindowA and the procedure that hands each message
// to the window's CaptureWindow.
#include <new>

#include "capture_window.h"
#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace {

constexpr const char* kCaptureWindowClass = "VelantorCaptureWindow";

LRESULT CaptureWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* window = new (std::nothrow) vfwsys::CaptureWindow(hwnd);
    if (window == nullptr) return -1;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    return 0;
  }
  auto* window = reinterpret_cast<vfwsys::CaptureWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  window->EnterHandler();
  LRESULT result = 0;
  if (message == WM_DESTROY) {
    window->Shutdown();
    // Messages from here on find no window object and get DefWindowProcA's answer.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    window->Release();
  } else {
    result = window->Handle(message, wParam, lParam);
  }
  if (window->LeaveHandler()) delete window;
  return result;
}

}  // namespace

HWND capCreateCaptureWindowA(const char* windowName, DWORD style, int x, int y, int width,
                             int height, HWND parent, int /*id*/) {
  static const bool registered = [] {
    const WNDCLASSA window_class{0, &CaptureWindowProcedure, kCaptureWindowClass};
    return RegisterClassA(&window_class) != 0;
  }();
  if (!registered) return 0;
  return CreateWindowExA(0, kCaptureWindowClass, windowName, style, x, y, width, height, parent,
                         nullptr);
}
