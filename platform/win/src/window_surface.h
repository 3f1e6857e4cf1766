// The pixels of a window: what has been drawn into it. Every window has a surface of its
// client size, black until something draws into it. Surfaces are made on first use, which
// looks the same from outside as one made with the window, and go with their window.
//
// Any thread may call. A surface's pixels are guarded by its own mutex; the registry of
// surfaces by another, never held while a surface's mutex is waited for.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "win/win_types.h"

namespace winsys {

class WindowSurface {
 public:
  // Windows larger than this many pixels get an empty surface: nothing can be drawn into
  // them, which beats failing an allocation of gigabytes.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  WindowSurface(LONG width, LONG height);

  LONG width() const { return width_; }
  LONG height() const { return height_; }

  // Top-down rows of width() pixels, each red, green, blue, no padding. Hold mutex() while
  // touching them.
  std::uint8_t* Row(LONG y) {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3;
  }
  const std::uint8_t* Row(LONG y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3;
  }
  std::mutex& mutex() const { return mutex_; }

  // Adds the part of (left, top, right, bottom) inside the surface to the area drawn into.
  // Hold mutex().
  void MarkDrawn(LONG left, LONG top, LONG right, LONG bottom);
  // The smallest rectangle holding every pixel drawn since the surface was made; all zero when
  // none was. Hold mutex().
  RECT drawn() const { return drawn_; }

 private:
  LONG width_ = 0;
  LONG height_ = 0;
  RECT drawn_{};
  std::vector<std::uint8_t> pixels_;
  mutable std::mutex mutex_;
};

// The surface of a live window; null for a handle that names none.
std::shared_ptr<WindowSurface> SurfaceOfWindow(HWND hwnd);
// The surface of the window a live device context draws into; null for a dead context.
std::shared_ptr<WindowSurface> SurfaceOfDeviceContext(HDC hdc);

}  // namespace winsys
