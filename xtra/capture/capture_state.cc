#include "capture/capture_state.h"

#include <cstdlib>

namespace velantor {

HWND hwnd = 0;
HDC hDC = 0;
HDRAWDIB myHDRAWDIB = 0;
std::int32_t dwSize = 0;
BITMAPINFOHEADER* bmi = nullptr;
std::int32_t capturing = 0;

namespace {

// The format block lives as long as the library.
struct FormatBlockRelease {
  ~FormatBlockRelease() {
    std::free(bmi);
    bmi = nullptr;
  }
} g_release_format_block;

}  // namespace

BITMAPINFOHEADER* FormatHeader() {
  return dwSize >= static_cast<std::int32_t>(sizeof(BITMAPINFOHEADER)) ? bmi : nullptr;
}

}  // namespace velantor
