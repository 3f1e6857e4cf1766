// The exported reading side of window surfaces.
#include <cstring>

#include "win/win_surface.h"
#include "window_surface.h"

BOOL VelGetWindowSurfaceSize(HWND hwnd, LONG* width, LONG* height) {
  const auto surface = winsys::SurfaceOfWindow(hwnd);
  if (!surface) return FALSE;
  if (width != nullptr) *width = surface->width();
  if (height != nullptr) *height = surface->height();
  return TRUE;
}

BOOL VelReadWindowSurface(HWND hwnd, BYTE* rgb, SIZE_T bytes) {
  const auto surface = winsys::SurfaceOfWindow(hwnd);
  if (!surface) return FALSE;
  const std::size_t needed =
      static_cast<std::size_t>(surface->width()) * static_cast<std::size_t>(surface->height()) * 3;
  if (bytes < needed || (rgb == nullptr && needed != 0)) return FALSE;
  const std::lock_guard lock(surface->mutex());
  if (needed != 0) std::memcpy(rgb, surface->Row(0), needed);
  return TRUE;
}

BOOL VelGetWindowSurfaceDrawnRect(HWND hwnd, RECT* drawn) {
  const auto surface = winsys::SurfaceOfWindow(hwnd);
  if (!surface || drawn == nullptr) return FALSE;
  const std::lock_guard lock(surface->mutex());
  *drawn = surface->drawn();
  return TRUE;
}
