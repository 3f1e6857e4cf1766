#include <algorithm>
#include <memory>
#include <mutex>

#include "win/win_window.h"
#include "window_state.h"

using winsys::DeviceContext;
using winsys::WindowSystemMutex;

HDC GetDC(HWND hwnd) {
  const auto window = winsys::LookUpWindow(hwnd);
  if (!window) return 0;
  // Under the lock, so that the context is either issued before the window dies, and dies
  // with it, or not issued at all.
  const std::lock_guard lock(WindowSystemMutex());
  if (window->dead) return 0;
  const HDC hdc = winsys::Handles().Add(DeviceContext::kHandleKind,
                                        std::make_shared<DeviceContext>(DeviceContext{hwnd}));
  if (hdc != 0) window->device_contexts.push_back(hdc);
  return hdc;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  const std::lock_guard lock(WindowSystemMutex());
  const auto context = winsys::FindHandleObject<DeviceContext>(hdc);
  if (!context || context->window != hwnd) return 0;
  // A live context's window is alive too: contexts die with their window under this lock.
  if (const auto window = winsys::LookUpWindow(hwnd)) {
    auto& contexts = window->device_contexts;
    contexts.erase(std::remove(contexts.begin(), contexts.end(), hdc), contexts.end());
  }
  winsys::Handles().Remove(hdc, DeviceContext::kHandleKind);
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  const auto context = winsys::FindHandleObject<DeviceContext>(hdc);
  return context ? context->window : 0;
}
