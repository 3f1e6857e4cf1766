// The capture window's streaming: its parameters, starting a capture, its end and its status.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "capture_driver_list.h"
#include "capture_window.h"

namespace vfwsys {
namespace {

// Enough for any double or triple buffering a caller asks for, without letting a stray value
// allocate without bound.
constexpr UINT kMostFrameBuffers = 16;

}  // namespace

LRESULT CaptureWindow::GetSequenceSetup(WPARAM size, LPARAM block) const {
  if (size < sizeof(CAPTUREPARMS) || block == 0) return FALSE;
  std::memcpy(reinterpret_cast<void*>(block), &parameters_, sizeof parameters_);
  return TRUE;
}

LRESULT CaptureWindow::SetSequenceSetup(WPARAM size, LPARAM block) {
  if (size < sizeof(CAPTUREPARMS) || block == 0) return FALSE;
  // Kept whole, as given; a running capture goes on with the parameters it started with.
  std::memcpy(&parameters_, reinterpret_cast<const void*>(block), sizeof parameters_);
  return TRUE;
}

LRESULT CaptureWindow::StartStreaming() {
  // Streaming on the calling thread is what fYield 0 asks for, and this window never does that:
  // a handler that kept the window thread until the capture ended would starve every other
  // message of the thread.
  if (parameters_.fYield == 0) return FALSE;
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  const std::int32_t image_bytes = format_.ImageBytes();
  if (image_bytes <= 0) return FALSE;
  session_.reset();
  try {
    frame_buffers_.resize(std::clamp<UINT>(parameters_.wNumVideoRequested, 1, kMostFrameBuffers));
    for (auto& buffer : frame_buffers_) buffer.resize(static_cast<std::size_t>(image_bytes));
    session_ = std::make_unique<CaptureSession>(
        CaptureSession::Setup{hwnd_, ++captures_started_, driver_.get(), format_,
                              frames_per_second_, &frame_buffers_, &video_stream_});
  } catch (const std::exception& failure) {
    RecordDriverError(std::string("the capture could not start: ") + failure.what());
    return FALSE;
  }
  capturing_now_ = true;
  capture_return_ = 0;
  return TRUE;
}

LRESULT CaptureWindow::CaptureEnded(WPARAM number, LPARAM end) {
  if (!session_ || session_->number() != number || !capturing_now_) return FALSE;
  capturing_now_ = false;
  capture_return_ = static_cast<CaptureEnd>(end) == CaptureEnd::kDriverFailed
                        ? vfw::kCaptureReturnDriverFailed
                        : 0;
  return TRUE;
}

LRESULT CaptureWindow::GetStatus(WPARAM size, LPARAM block) const {
  if (size < sizeof(CAPSTATUS) || block == 0) return FALSE;
  CAPSTATUS status{};
  status.uiImageWidth = static_cast<UINT>(format_.width);
  status.uiImageHeight = static_cast<UINT>(format_.height);
  status.fCapturingNow = capturing_now_ ? TRUE : FALSE;
  status.fCapturingToFile = FALSE;
  if (session_) {
    status.dwCurrentVideoFrame = session_->FramesDelivered();
    status.dwCurrentVideoFramesDropped = session_->FramesDropped();
    status.dwCurrentTimeElapsedMS = session_->LatestFrameTime();
  }
  status.dwReturn = capture_return_;
  std::memcpy(reinterpret_cast<void*>(block), &status, sizeof status);
  return TRUE;
}

}  // namespace vfwsys
