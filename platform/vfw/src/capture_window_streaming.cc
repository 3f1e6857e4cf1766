// The capture window's streaming: its parameters, starting a capture, its end and its status.
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "capture_driver_list.h"
#include "capture_window.h"
#include "recording/recording_error.h"

namespace vfwsys {
namespace {

// Enough for any double or triple buffering a caller asks for, without letting a stray value
// allocate without bound.
constexpr UINT kMostFrameBuffers = 16;
// The longest capture file name taken, as the file system's own limit on a path.
constexpr std::size_t kMostPathBytes = 4095;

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

LRESULT CaptureWindow::StartStreaming(bool to_file) {
  // Streaming on the calling thread is what fYield 0 asks for, and this window never does that:
  // a handler that kept the window thread until the capture ended would starve every other
  // message of the thread.
  if (parameters_.fYield == 0) return FALSE;
  if (to_file && !capture_file_) return FALSE;
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  const std::int32_t image_bytes = format_.ImageBytes();
  if (image_bytes <= 0) return FALSE;
  session_.reset();
  std::unique_ptr<recording::FrameRecorder> recorder;
  if (to_file) recorder = MakeRecorder();
  const bool recording = recorder != nullptr;
  try {
    FrameBuffers buffers(std::clamp<UINT>(parameters_.wNumVideoRequested, 1, kMostFrameBuffers),
                         std::vector<BYTE>(static_cast<std::size_t>(image_bytes)));
    session_ = std::make_unique<CaptureSession>(
        CaptureSession::Setup{hwnd_, ++captures_started_, driver_.get(), format_,
                              frames_per_second_, std::move(buffers), video_stream_},
        std::move(recorder));
  } catch (const std::exception& failure) {
    RecordDriverError(std::string("the capture could not start: ") + failure.what());
    return FALSE;
  }
  capturing_now_ = true;
  capture_return_ = 0;
  // A recording whose file cannot be written still streams, so that the live video goes on,
  // but the message fails.
  return !to_file || recording ? TRUE : FALSE;
}

std::unique_ptr<recording::FrameRecorder> CaptureWindow::MakeRecorder() {
  std::string error;
  if (format_.compression != 0 || (format_.bitCount != 24 && format_.bitCount != 32)) {
    recording::RecordRecordingError(capture_file_->path() +
                                    ": only uncompressed 24- and 32-bit frames can be recorded");
    return nullptr;
  }
  if (!recording::CanWriteFile(capture_file_->NextTakeName(), &error)) {
    recording::RecordRecordingError(error);
    return nullptr;
  }
  try {
    return std::make_unique<recording::FrameRecorder>(recording::FrameRecorder::Setup{
        capture_file_, {format_, frames_per_second_, compression_}});
  } catch (const std::exception& failure) {
    recording::RecordRecordingError(capture_file_->path() + ": " + failure.what());
    return nullptr;
  }
}

LRESULT CaptureWindow::SetCaptureFile(LPARAM path) {
  if (path == 0 || busy_ != 0) return FALSE;
  const char* text = reinterpret_cast<const char*>(path);
  const std::size_t length = strnlen(text, kMostPathBytes + 1);
  if (length == 0 || length > kMostPathBytes) return FALSE;
  // A recording under way keeps its file until it ends.
  if (capturing_now_ && session_ && session_->Recording()) return FALSE;
  std::string name(text, length);
  std::string error;
  if (!recording::CanWriteFile(name, &error)) {
    recording::RecordRecordingError(error);
    return FALSE;
  }
  capture_file_ = std::make_shared<recording::CaptureFile>(std::move(name));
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
  status.fCapturingToFile = capturing_now_ && session_ && session_->Recording() ? TRUE : FALSE;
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
