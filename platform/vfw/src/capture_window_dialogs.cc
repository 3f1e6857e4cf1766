// The capture window's settings dialogs, answered by the host's responder on the window thread.
#include <algorithm>

#include "capture_window.h"
#include "dialog_responder.h"

namespace vfwsys {

bool CaptureWindow::AskResponder(vfw::DialogRequest& request) {
  // A responder may run a modal loop that handles sent messages, as a real dialog does.
  const BusyScope busy(*this);
  return AskDialogResponder(request);
}

LRESULT CaptureWindow::FormatDialog() {
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  vfw::DialogRequest request{vfw::DialogKind::kVideoFormat, format_, {}, 0, compression_};
  if (!AskResponder(request)) return FALSE;
  // The responder may have destroyed the window meanwhile.
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  return Negotiate(request.format) ? TRUE : FALSE;
}

LRESULT CaptureWindow::SourceDialog() {
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  vfw::DialogRequest request{vfw::DialogKind::kVideoSource, format_, driver_->Inputs(), input_,
                             compression_};
  if (!AskResponder(request)) return FALSE;
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  if (!driver_->ChooseInput(request.input)) return FALSE;
  input_ = request.input;
  // An input may come with a format of its own.
  format_ = driver_->CurrentFormat();
  return TRUE;
}

LRESULT CaptureWindow::CompressionDialog() {
  if (!driver_) return FALSE;
  vfw::DialogRequest request{vfw::DialogKind::kVideoCompression, format_, {}, 0, compression_};
  if (!AskResponder(request)) return FALSE;
  const vfw::RecordingCompression chosen = request.compression;
  if (chosen.codec != vfw::RecordingCompression::Codec::kDib &&
      chosen.codec != vfw::RecordingCompression::Codec::kMjpeg) {
    return FALSE;
  }
  // A recording under way keeps its compression; the choice applies from the next one.
  compression_ = chosen;
  compression_.quality = std::clamp(chosen.quality, 1, 100);
  return TRUE;
}

LRESULT CaptureWindow::PlainDialog(vfw::DialogKind kind) {
  if (!driver_) return FALSE;
  vfw::DialogRequest request{kind, format_, {}, 0, compression_};
  return AskResponder(request) ? TRUE : FALSE;
}

}  // namespace vfwsys
