// AVI recording: naming the capture file and switching streaming between the live video alone
// and the live video recorded into that file.
#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"
#include "vfw/vfw_capture.h"

using namespace velantor;

MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStart(MoaMmCallInfo* callPtr) {
  // A pathname that does not convert counts as empty text.
  char pathname[256] = {};
  ArgToText(pObj, callPtr, 1, pathname, 255);
  pathname[255] = '\0';

  SendToCapture(WM_CAP_STOP, 0, 0);
  CaptureEndWait();

  FrameStore& store = LibraryFrameStore();
  if (SendToCapture(WM_CAP_FILE_SET_CAPTURE_FILEA, 0, reinterpret_cast<LPARAM>(pathname)) == 0) {
    myalert(callPtr, "Couldn't assign the capture file", 0);
  } else {
    if (SendToCapture(WM_CAP_SEQUENCE, 0, 0) == 0) {
      // Alert texts are frozen as the Xtra has always shown them, misspelling included:
      // scripts and authors match them.
      myalert(callPtr, "Couldn't start capturing tne AVI file", 0);
    }
    // Also after a refusal: the next DoStep asks for the recording again.
    store.recording = 1;
  }

  pObj->pMmValue->IntegerToValue(store.recording, &callPtr->resultValue);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStop(MoaMmCallInfo* /*callPtr*/) {
  SendToCapture(WM_CAP_STOP, 0, 0);
  // Refused while the recording is still ending; the next DoStep starts streaming then.
  SendToCapture(WM_CAP_SEQUENCE_NOFILE, 0, 0);
  LibraryFrameStore().recording = 0;
  return kMoaErr_NoErr;
}
