#include "capture_window.h"

#include "win/win_window.h"

namespace vfwsys {

CaptureWindow::CaptureWindow(HWND hwnd)
    : hwnd_(hwnd), video_stream_(std::make_shared<VideoStreamCallback>()) {
  parameters_.fYield = FALSE;
  parameters_.wNumVideoRequested = 2;
}

CaptureWindow::~CaptureWindow() {
  Shutdown();
  session_.reset();
}

void CaptureWindow::Shutdown() {
  if (shutting_down_) return;
  shutting_down_ = true;
  StopCapture();
  DisconnectDriver();
}

LRESULT CaptureWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCaptureEndedMessage) return CaptureEnded(wParam, lParam);
  if (shutting_down_) return FALSE;
  switch (message) {
    case WM_CAP_DRIVER_CONNECT:
      return ConnectDriver(wParam);
    case WM_CAP_GET_SEQUENCE_SETUP:
      return GetSequenceSetup(wParam, lParam);
    case WM_CAP_SET_SEQUENCE_SETUP:
      return SetSequenceSetup(wParam, lParam);
    case WM_CAP_SET_SCALE:
      scale_ = wParam != 0;
      return TRUE;
    case WM_CAP_SET_OVERLAY:
      overlay_ = wParam != 0;
      return TRUE;
    case WM_CAP_SET_PREVIEW:
      preview_ = wParam != 0;
      return TRUE;
    case WM_CAP_SET_PREVIEWRATE:
      preview_rate_ms_ = static_cast<UINT>(wParam);
      return TRUE;
    case WM_CAP_SET_CALLBACK_VIDEOSTREAM:
      video_stream_->Set(reinterpret_cast<CAPVIDEOCALLBACK>(lParam));
      return TRUE;
    case WM_CAP_SET_CALLBACK_FRAME:
      frame_callback_ = lParam;
      return TRUE;
    case WM_CAP_SET_CALLBACK_YIELD:
      yield_callback_ = lParam;
      return TRUE;
    case WM_CAP_GET_VIDEOFORMAT:
      return GetVideoFormat(wParam, lParam);
    case WM_CAP_SET_VIDEOFORMAT:
      return SetVideoFormat(wParam, lParam);
    case WM_CAP_SEQUENCE_NOFILE:
      return StartStreaming(/*to_file=*/false);
    case WM_CAP_SEQUENCE:
      return StartStreaming(/*to_file=*/true);
    case WM_CAP_FILE_SET_CAPTURE_FILEA:
      return SetCaptureFile(lParam);
    case WM_CAP_STOP:
    case WM_CAP_ABORT:
      if (session_) session_->RequestStop();
      return TRUE;
    case WM_CAP_GET_STATUS:
      return GetStatus(wParam, lParam);
    case WM_CAP_DLG_VIDEOFORMAT:
      return FormatDialog();
    case WM_CAP_DLG_VIDEOSOURCE:
      return SourceDialog();
    case WM_CAP_DLG_VIDEODISPLAY:
      return PlainDialog(vfw::DialogKind::kVideoDisplay);
    case WM_CAP_DLG_VIDEOCOMPRESSION:
      return CompressionDialog();
    default:
      return DefWindowProcA(hwnd_, message, wParam, lParam);
  }
}

bool CaptureWindow::ReadyToReconfigure(bool need_driver) {
  const auto ready = [&] {
    return busy_ == 0 && !shutting_down_ && !capturing_now_ && (!need_driver || driver_);
  };
  if (!ready()) return false;
  if (session_ && session_->abandoned()) {
    // Its thread runs on by itself, owning all it uses.
    session_.reset();
  } else if (session_) {
    // The capture has ended but its thread may not be over yet: it is done with the driver
    // and the buffers, and joining it keeps threads from piling up.
    const BusyScope busy(*this);
    if (!session_->Finish()) return false;
  }
  // Only a nested WM_DESTROY can have changed anything meanwhile.
  return ready();
}

void CaptureWindow::StopCapture() {
  if (!session_) return;
  session_->RequestStop();
  bool over = false;
  {
    const BusyScope busy(*this);
    over = session_->Finish();
  }
  if (!over && !session_->abandoned()) {
    const CAPVIDEOCALLBACK callback = video_stream_->Current();
    session_->Abandon(driver_);
    over = !session_->abandoned();
    if (!over) {
      video_stream_ = std::make_shared<VideoStreamCallback>();
      video_stream_->Set(callback);
    }
  }
  // The end message is handled during Finish() unless this thread is exiting, when sends to
  // it answer 0 unhandled; the capture is over all the same. An abandoned capture counts as
  // one whose driver failed.
  if (capturing_now_) {
    capturing_now_ = false;
    capture_return_ =
        !over || session_->end() == CaptureEnd::kDriverFailed ? vfw::kCaptureReturnDriverFailed : 0;
  }
}

void CaptureWindow::DisconnectDriver() {
  format_ = vfw::FrameFormat{0, 0, 0, 0};
  frames_per_second_ = 0;
  input_ = 0;
  // Moved out first, so that nothing reached from Disconnect() can find the driver half gone.
  if (const auto driver = std::move(driver_)) driver->Disconnect();
}

}  // namespace vfwsys
