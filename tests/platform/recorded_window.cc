#include "tests/platform/recorded_window.h"

#include <deque>
#include <mutex>
#include <string>

namespace platform_test {
namespace {

constexpr const char* kRecordedClass = "VelantorTestRecordedWindow";

LRESULT RecordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) SetWindowLongPtrA(hwnd, GWLP_USERDATA, lParam);
  auto* recorder = reinterpret_cast<WindowRecorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (recorder == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  return recorder->Receive(hwnd, message, wParam, lParam);
}

}  // namespace

HWND CreateRecordedWindow(WindowRecorder& recorder, HWND parent, int width, int height) {
  static const WORD atom = [] {
    const WNDCLASSA window_class{0, &RecordingProcedure, kRecordedClass};
    return RegisterClassA(&window_class);
  }();
  if (atom == 0) return 0;
  return CreateWindowExA(0, kRecordedClass, "recorded", parent != 0 ? WS_CHILD : 0, 0, 0, width,
                         height, parent, &recorder);
}

const char* FreshClassName() {
  static std::mutex mutex;
  static std::deque<std::string> names;  // A deque keeps earlier names where they are.
  static int next = 0;
  const std::lock_guard lock(mutex);
  return names.emplace_back("VelantorTestClass" + std::to_string(next++)).c_str();
}

}  // namespace platform_test
