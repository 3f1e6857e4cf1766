// The capture window's settings dialogs, answered by the host's responder on the window thread.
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
  vfw::DialogRequest request{vfw::DialogKind::kVideoFormat, format_, {}, 0};
  if (!AskResponder(request)) return FALSE;
  // The responder may have destroyed the window meanwhile.
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  return Negotiate(request.format) ? TRUE : FALSE;
}

LRESULT CaptureWindow::SourceDialog() {
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  vfw::DialogRequest request{vfw::DialogKind::kVideoSource, format_, driver_->Inputs(), input_};
  if (!AskResponder(request)) return FALSE;
  if (!ReadyToReconfigure(/*need_driver=*/true)) return FALSE;
  if (!driver_->ChooseInput(request.input)) return FALSE;
  input_ = request.input;
  // An input may come with a format of its own.
  format_ = driver_->CurrentFormat();
  return TRUE;
}

LRESULT CaptureWindow::PlainDialog(vfw::DialogKind kind) {
  if (!driver_) return FALSE;
  vfw::DialogRequest request{kind, format_, {}, 0};
  return AskResponder(request) ? TRUE : FALSE;
}

}  // namespace vfwsys
