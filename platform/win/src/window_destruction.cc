#include "window_destruction.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "thread_inbox.h"
#include "window_state.h"

namespace winsys {
namespace {

template <class T>
void EraseValue(std::vector<T>& values, T value) {
  values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

// With the lock held: kills the handle and everything that hangs off it.
void Retire(HWND hwnd, Window& window) {
  window.dead = true;
  // Nothing here destroys a window record: the caller still holds one reference.
  Handles().Remove(hwnd, HandleKind::kWindow);
  for (const HDC hdc : window.device_contexts) Handles().Remove(hdc, HandleKind::kDeviceContext);
  window.device_contexts.clear();
  window.children.clear();
  if (window.parent != 0) {
    if (const auto parent = LookUpWindow(window.parent)) EraseValue(parent->children, hwnd);
  }
  EraseValue(window.owner->windows, hwnd);
  ReleaseSentMessagesTo(window);
}

// With the lock held: claims the first child not yet being destroyed.
HWND ClaimChild(const Window& window, std::shared_ptr<Window>& child_window) {
  for (const HWND child : window.children) {
    auto candidate = LookUpWindow(child);
    if (candidate && !candidate->destroying) {
      candidate->destroying = true;
      child_window = std::move(candidate);
      return child;
    }
  }
  return 0;
}

// `window` is already marked as being destroyed by the caller.
void DestroyClaimed(HWND hwnd, Window& window) {
  // One child at a time, looking afresh each round: a child's WM_DESTROY may destroy siblings.
  for (;;) {
    std::shared_ptr<Window> child_window;
    HWND child = 0;
    {
      const std::lock_guard lock(WindowSystemMutex());
      child = ClaimChild(window, child_window);
    }
    if (child == 0) break;
    DestroyClaimed(child, *child_window);
  }
  window.procedure(hwnd, WM_DESTROY, 0, 0);
  const std::lock_guard lock(WindowSystemMutex());
  Retire(hwnd, window);
}

}  // namespace

bool DestroyWindowTree(HWND hwnd) {
  const auto window = LookUpWindow(hwnd);
  if (!window) return false;
  {
    const std::lock_guard lock(WindowSystemMutex());
    if (window->destroying) return false;
    window->destroying = true;
  }
  DestroyClaimed(hwnd, *window);
  return true;
}

}  // namespace winsys
