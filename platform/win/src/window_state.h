// The records behind window and device-context handles, and the lock that guards them.
//
// One mutex, WindowSystemMutex(), guards every mutable field below and every thread's inbox
// of sent messages, so that a window's death, the release of the senders waiting on it and
// the refusal of new senders happen as one step. Window procedures never run under it.
// Lock order: WindowSystemMutex() before the handle table's own lock.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "handle_table.h"
#include "win/win_window.h"

namespace winsys {

struct ThreadInbox;

struct Window {
  static constexpr HandleKind kHandleKind = HandleKind::kWindow;

  // Fixed before the handle is issued, so readable without the lock.
  WNDPROC procedure = nullptr;
  HWND parent = 0;
  LONG width = 0;
  LONG height = 0;
  // The inbox of the thread that created the window; the procedure runs only there.
  std::shared_ptr<ThreadInbox> owner;

  // Guarded by WindowSystemMutex().
  std::vector<HWND> children;
  std::vector<HDC> device_contexts;
  LONG_PTR user_data = 0;
  // Set once destruction has begun: the window still answers messages (its WM_DESTROY among
  // them) but takes no new children and cannot be destroyed a second time.
  bool destroying = false;
  // Set, with the handle retired, once destruction is complete.
  bool dead = false;
};

struct DeviceContext {
  static constexpr HandleKind kHandleKind = HandleKind::kDeviceContext;

  HWND window = 0;
};

std::mutex& WindowSystemMutex();

inline std::shared_ptr<Window> LookUpWindow(HWND hwnd) { return FindHandleObject<Window>(hwnd); }

}  // namespace winsys
