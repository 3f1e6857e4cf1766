#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "thread_inbox.h"
#include "win/win_rect.h"
#include "win/win_window.h"
#include "window_classes.h"
#include "window_destruction.h"
#include "window_state.h"

using winsys::LookUpWindow;
using winsys::Window;
using winsys::WindowSystemMutex;

namespace {

// With the lock held: issues the handle and links the window to its parent and owner.
// Answers 0 when the parent cannot take a child of the calling thread.
HWND Register(const std::shared_ptr<Window>& window) {
  std::shared_ptr<Window> parent;
  if (window->parent != 0) {
    parent = LookUpWindow(window->parent);
    // A tree belongs to one thread, so that destroying it runs every procedure on its own
    // thread and a thread's exit takes its whole trees with it.
    if (!parent || parent->destroying || parent->owner != window->owner) return 0;
  }
  const HWND hwnd = winsys::Handles().Add(Window::kHandleKind, window);
  if (hwnd == 0) return 0;
  if (parent) parent->children.push_back(hwnd);
  window->owner->windows.push_back(hwnd);
  return hwnd;
}

}  // namespace

HWND CreateWindowExA(DWORD /*exStyle*/, const char* className, const char* /*windowName*/,
                     DWORD style, int /*x*/, int /*y*/, int width, int height, HWND parent,
                     void* createParam) {
  const WNDPROC procedure = winsys::FindWindowClassProcedure(className);
  if (procedure == nullptr) return 0;
  // A child window lives inside its parent: without one there is nowhere to put it.
  if ((style & WS_CHILD) != 0 && parent == 0) return 0;
  auto window = std::make_shared<Window>();
  window->procedure = procedure;
  window->parent = parent;
  // A negative size would make an inverted client rectangle; it becomes an empty one.
  window->width = std::max(width, 0);
  window->height = std::max(height, 0);
  window->owner = winsys::CallingThreadInbox();
  HWND hwnd = 0;
  {
    const std::lock_guard lock(WindowSystemMutex());
    if (window->owner->closed) return 0;
    hwnd = Register(window);
  }
  if (hwnd == 0) return 0;
  const LRESULT created = procedure(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(createParam));
  if (created == -1) {
    // Destroyed as DestroyWindow would, so that the procedure can undo what WM_CREATE did.
    winsys::DestroyWindowTree(hwnd);
    return 0;
  }
  const std::lock_guard lock(WindowSystemMutex());
  // The procedure may have destroyed its own window while creating it.
  return window->destroying ? 0 : hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  const auto window = LookUpWindow(hwnd);
  if (!window || !winsys::CallingThreadOwns(*window)) return FALSE;
  return winsys::DestroyWindowTree(hwnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return LookUpWindow(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  const auto window = LookUpWindow(hwnd);
  return window ? window->parent : 0;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const auto window = LookUpWindow(hwnd);
  if (!window || rect == nullptr) return FALSE;
  return SetRect(rect, 0, 0, window->width, window->height);
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  if (index != GWLP_USERDATA) return 0;
  const auto window = LookUpWindow(hwnd);
  if (!window) return 0;
  const std::lock_guard lock(WindowSystemMutex());
  if (window->dead) return 0;
  return std::exchange(window->user_data, value);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  if (index != GWLP_USERDATA) return 0;
  const auto window = LookUpWindow(hwnd);
  if (!window) return 0;
  const std::lock_guard lock(WindowSystemMutex());
  return window->dead ? 0 : window->user_data;
}
