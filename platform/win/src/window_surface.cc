#include "window_surface.h"

#include <algorithm>
#include <unordered_map>

#include "window_state.h"

namespace winsys {
namespace {

struct SurfaceEntry {
  // Tells a surface of this window from one left by a window whose handle is gone.
  std::weak_ptr<Window> window;
  std::shared_ptr<WindowSurface> surface;
};

// Never destroyed, like the handle table: threads still running during static destruction
// may draw.
std::mutex& RegistryMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

std::unordered_map<HWND, SurfaceEntry>& Registry() {
  static auto* const registry = new std::unordered_map<HWND, SurfaceEntry>();
  return *registry;
}

// With the registry lock held: drops the surfaces of windows that have died, so that windows
// coming and going do not pile up pixels.
void SweepDeadWindows() {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end();) {
    if (it->second.window.expired() || !LookUpWindow(it->first)) {
      it = registry.erase(it);
    } else {
      ++it;
    }
  }
}

bool FitsSurface(LONG width, LONG height) {
  return width > 0 && height > 0 &&
         static_cast<std::int64_t>(width) * height <= WindowSurface::kMaxPixels;
}

}  // namespace

WindowSurface::WindowSurface(LONG width, LONG height) {
  if (!FitsSurface(width, height)) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

void WindowSurface::MarkDrawn(LONG left, LONG top, LONG right, LONG bottom) {
  left = std::max<LONG>(left, 0);
  top = std::max<LONG>(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  if (drawn_.left >= drawn_.right) {
    drawn_ = RECT{left, top, right, bottom};
    return;
  }
  drawn_.left = std::min(drawn_.left, left);
  drawn_.top = std::min(drawn_.top, top);
  drawn_.right = std::max(drawn_.right, right);
  drawn_.bottom = std::max(drawn_.bottom, bottom);
}

std::shared_ptr<WindowSurface> SurfaceOfWindow(HWND hwnd) {
  const std::shared_ptr<Window> window = LookUpWindow(hwnd);
  const std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  if (!window) {
    registry.erase(hwnd);
    return nullptr;
  }
  const auto found = registry.find(hwnd);
  if (found != registry.end() && found->second.window.lock() == window) {
    return found->second.surface;
  }
  SweepDeadWindows();
  // A window's size is fixed when it is made, so the surface never needs resizing.
  auto surface = std::make_shared<WindowSurface>(window->width, window->height);
  registry.insert_or_assign(hwnd, SurfaceEntry{window, surface});
  return surface;
}

std::shared_ptr<WindowSurface> SurfaceOfDeviceContext(HDC hdc) {
  const auto context = FindHandleObject<DeviceContext>(hdc);
  return context ? SurfaceOfWindow(context->window) : nullptr;
}

}  // namespace winsys
