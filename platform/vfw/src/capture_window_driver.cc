// The capture window's driver: connecting it and negotiating its format.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "capture_driver_list.h"
#include "capture_window.h"
#include "vfw/vfw_bitmap.h"

namespace vfwsys {
namespace {

DWORD MicroSecondsPerFrame(double frames_per_second) {
  if (!std::isfinite(frames_per_second) || frames_per_second <= 0) return 0;
  return static_cast<DWORD>(std::lround(1e6 / frames_per_second));
}

}  // namespace

LRESULT CaptureWindow::ConnectDriver(WPARAM index) {
  if (busy_ != 0) return FALSE;
  StopCapture();
  if (shutting_down_) return FALSE;
  DisconnectDriver();
  std::string error;
  auto driver = MakeCaptureDriver(index, &error);
  bool connected = false;
  if (driver) {
    try {
      connected = driver->Connect(&error);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    if (!connected && error.empty()) error = driver->Describe() + " did not connect";
  }
  if (!connected) {
    RecordDriverError(std::move(error));
    return FALSE;
  }
  driver_ = std::move(driver);
  format_ = driver_->CurrentFormat();
  frames_per_second_ = driver_->FramesPerSecond();
  parameters_.dwRequestMicroSecPerFrame = MicroSecondsPerFrame(frames_per_second_);
  input_ = 0;
  return TRUE;
}

LRESULT CaptureWindow::GetVideoFormat(WPARAM size, LPARAM block) const {
  if (!driver_) return 0;
  if (size == 0 || block == 0) return sizeof(BITMAPINFOHEADER);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = format_.width;
  header.biHeight = format_.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(format_.bitCount);
  header.biCompression = format_.compression;
  header.biSizeImage = static_cast<DWORD>(format_.ImageBytes());
  const std::size_t bytes = std::min<std::size_t>(size, sizeof header);
  std::memcpy(reinterpret_cast<void*>(block), &header, bytes);
  return static_cast<LRESULT>(bytes);
}

LRESULT CaptureWindow::SetVideoFormat(WPARAM size, LPARAM block) {
  if (size < sizeof(BITMAPINFOHEADER) || block == 0) return FALSE;
  BITMAPINFOHEADER header;
  std::memcpy(&header, reinterpret_cast<const void*>(block), sizeof header);
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  return Negotiate({header.biWidth, header.biHeight, header.biBitCount, header.biCompression})
             ? TRUE
             : FALSE;
}

bool CaptureWindow::Negotiate(vfw::FrameFormat wanted) {
  // Rows are bottom-up only: a top-down (negative) height is refused with the empty sizes.
  if (wanted.width <= 0 || wanted.height <= 0) return false;
  if (!driver_->Negotiate(&wanted)) return false;
  format_ = driver_->CurrentFormat();
  return true;
}

}  // namespace vfwsys
