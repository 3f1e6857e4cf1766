// Starting and stopping live video: InitVideo, CleanUp, VideoSettings, the previews and the
// frame pump.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "capture/capture_window.h"
#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "shell/global_bytes.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"
#include "vfw/vfw_capture.h"
#include "win/win_beep.h"
#include "win/win_window.h"

namespace {

using namespace velantor;

constexpr char kFormatNeedsChanging[] =
    "The current capture format needs to be changed to 24 RGB or 32 RGBA in order for the Xtra "
    "to work, you can change that using the VideoSettings()";
// Our own: the driver settled on a format the frame store cannot hold, for each reason.
constexpr char kFormatTooLarge[] =
    "The capture format is larger than 640 x 480 pixels, no video frames will be stored";
constexpr char kFormatDepthUnsupported[] =
    "The capture format does not have 8, 16, 24 or 32 bits per pixel, no video frames will be "
    "stored";
constexpr char kFormatTopDown[] =
    "The capture format stores its rows top-down, no video frames will be stored";
// Our own: a request beyond the frame store was refused by the driver, and the largest size
// the frame store holds was asked for instead.
constexpr char kSizeReduced[] =
    "The requested size is larger than 640 x 480 pixels, the capture uses at most 640 x 480";
// Our own: the recording switch went off without MovieCaptureStop.
constexpr char kRecordingStoppedByPreview[] =
    "StartPreview stopped the recording, use MovieCaptureStart to record again";
constexpr char kRecordingStoppedByFormat[] =
    "The recording has stopped: this capture format cannot be recorded, or the capture file "
    "cannot be written";

LPARAM AsParam(void* p) { return reinterpret_cast<LPARAM>(p); }

bool ReadFormat(const FrameStore& store) {
  BITMAPINFOHEADER* header = store.FormatHeader();
  return header != nullptr &&
         SendToCapture(WM_CAP_GET_VIDEOFORMAT, static_cast<WPARAM>(store.format_block_size),
                       AsParam(header)) != 0;
}

// Writes the requested geometry into the format block and offers it to the driver.
bool RequestFormat(const FrameStore& store, BITMAPINFOHEADER* header, std::int32_t bytesPerPixel) {
  const std::int32_t rowBytes = LineLengthFor(store.width, bytesPerPixel);
  header->biBitCount = static_cast<WORD>(bytesPerPixel * 8);
  header->biHeight = store.height;
  header->biWidth = store.width;
  header->biSizeImage =
      static_cast<DWORD>(rowBytes) * static_cast<DWORD>(store.height > 0 ? store.height : 0);
  return SendToCapture(WM_CAP_SET_VIDEOFORMAT, static_cast<WPARAM>(store.format_block_size),
                       AsParam(header)) != 0;
}

// The alert for a format the frame store refuses, or null when it fits or is empty.
const char* FormatRefusal(FormatVerdict verdict) {
  switch (verdict) {
    case FormatVerdict::kTopDown:
      return kFormatTopDown;
    case FormatVerdict::kDepthUnsupported:
      return kFormatDepthUnsupported;
    case FormatVerdict::kTooLarge:
      return kFormatTooLarge;
    case FormatVerdict::kFits:
    // An empty size: nothing to store, and nothing new to say.
    case FormatVerdict::kEmpty:
      break;
  }
  return nullptr;
}

void AppendFormatResult(const FrameStore& store, CKorvaneScript* self, MoaMmCallInfo* callPtr) {
  ResultList result(self, callPtr);
  result.AppendInteger(store.width);
  result.AppendInteger(store.height);
  result.AppendInteger(store.bytes_per_pixel * 8);
}

struct AlertContext {
  CKorvaneScript_IMoaMmXScript* script;
  MoaMmCallInfo* callPtr;
};

// The alert for each buffer, in the order of FrameBuffer; the mask buffer shares the background
// buffer's text.
constexpr const char* kBufferFailureAlerts[] = {
    "Couldn't allocate memory for buffer #2", "Couldn't allocate memory for buffer #3",
    "Couldn't allocate memory for buffer #4", "Couldn't allocate memory for buffer #4",
    "Couldn't allocate memory for buffer #5", "Couldn't allocate memory for buffer #6",
};
static_assert(std::size(kBufferFailureAlerts) == static_cast<std::size_t>(FrameBuffer::kLast) + 1);

void AlertBufferFailure(FrameBuffer buffer, void* data) {
  auto* context = static_cast<AlertContext*>(data);
  context->script->myalert(context->callPtr, kBufferFailureAlerts[static_cast<std::size_t>(buffer)],
                           0);
}

// The driver's format as the frame store's geometry. A format the buffers cannot hold is
// refused by the frame store and reported. The geometry gets a fresh, zero-filled current
// frame, so that nothing reads a frame of an old format with the new geometry before a frame
// of the new one arrives.
void TakeGeometry(FrameStore& store, CKorvaneScript_IMoaMmXScript* script, MoaMmCallInfo* callPtr,
                  std::int32_t w, std::int32_t h, std::int32_t bpp) {
  store.DetachCurrentFrame();
  const FormatVerdict verdict = store.SetGeometry(w, h, bpp);
  if (const char* refusal = FormatRefusal(verdict)) script->myalert(callPtr, refusal, 0);
  AlertContext alerts{script, callPtr};
  store.AllocateBuffers(&AlertBufferFailure, &alerts);
}

// Starts streaming again after a stop, into the capture file while the recording switch is
// on. A capture that runs without its file (the format cannot be recorded, the file cannot be
// written) has ended the recording: the switch goes off and the author is told. A capture that
// could not start at all (the last one has not ended yet) leaves the switch for the next
// DoStep to try again.
void RestartStreaming(FrameStore& store, CKorvaneScript_IMoaMmXScript* script,
                      MoaMmCallInfo* callPtr) {
  if (store.recording == 0) {
    SendToCapture(WM_CAP_SEQUENCE_NOFILE, 0, 0);
    return;
  }
  if (SendToCapture(WM_CAP_SEQUENCE, 0, 0) != 0) return;
  CAPSTATUS status{};
  if (SendToCapture(WM_CAP_GET_STATUS, sizeof status, AsParam(&status)) != 0 &&
      status.fCapturingNow != 0 && status.fCapturingToFile == 0) {
    store.recording = 0;
    script->myalert(callPtr, kRecordingStoppedByFormat, 0);
  }
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::InitVideo(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  MoaLong requestedWidth = 0;
  MoaLong requestedHeight = 0;
  MoaLong videoSource = 0;
  ArgToInteger(pObj, callPtr, 1, &requestedWidth);
  ArgToInteger(pObj, callPtr, 2, &requestedHeight);
  ArgToInteger(pObj, callPtr, 3, &videoSource);

  // No frame is stored until a fresh current-frame buffer exists.
  store.DetachCurrentFrame();
  store.width = requestedWidth;
  store.height = requestedHeight;

  // A capture window left from an earlier InitVideo would go on streaming into the frame store
  // in its own format: it is closed first.
  CloseCaptureWindow();

  // The movie again, so that the field still holds exactly one reference for Call to release.
  if (pObj->pDrMovie != nullptr) pObj->pDrMovie->Release();
  pObj->pDrMovie = nullptr;
  store.stage_window = 0;
  if (pObj->pDrPlayer->GetActiveMovie(&pObj->pDrMovie) == kMoaErr_NoErr &&
      pObj->pDrMovie != nullptr) {
    IMoaDrStage* stage = nullptr;
    if (pObj->pDrMovie->GetStage(&stage) == kMoaErr_NoErr && stage != nullptr) {
      // The stage is kept for good; only a reference from an earlier start is given back.
      if (pObj->pStage != nullptr) pObj->pStage->Release();
      pObj->pStage = stage;
      MoaDrNativeWindow native{};
      native.recordSize = sizeof native;
      if (stage->GetNativeWindow(&native) == kMoaErr_NoErr) store.stage_window = native.hwnd;
    }
  }
  if (store.stage_dc != 0) ReleaseDC(WindowFromDC(store.stage_dc), store.stage_dc);
  store.stage_dc = GetDC(store.stage_window);

  store.capture_window = capCreateCaptureWindowA("Video Capture Window", WS_CHILD, 0, 0, 320, 240,
                                                 store.stage_window, 0);
  if (store.capture_window == 0) myalert(callPtr, "Couldn't create capture window", 0);

  // Counted from 1; worked out in 64 bits, so that the most negative source names no driver
  // instead of overflowing.
  const std::int64_t driverIndex = static_cast<std::int64_t>(videoSource) - 1;
  if (SendToCapture(WM_CAP_DRIVER_CONNECT, static_cast<WPARAM>(driverIndex), 0) == 0) {
    myalert(callPtr, "Couldn't connect to capture device", 0);
  }

  CAPTUREPARMS parms{};
  if (SendToCapture(WM_CAP_GET_SEQUENCE_SETUP, sizeof parms, reinterpret_cast<LPARAM>(&parms)) ==
      0) {
    myalert(callPtr, "Couldn't get capture settings structure", 0);
  }
  parms.fYield = 1;
  parms.wNumVideoRequested = 2;
  if (SendToCapture(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, reinterpret_cast<LPARAM>(&parms)) ==
      0) {
    myalert(callPtr, "Couldn't set capture settings structure", 0);
  }

  SendToCapture(WM_CAP_SET_SCALE, 1, 0);
  SendToCapture(WM_CAP_SET_OVERLAY, 0, 0);

  if (SendToCapture(WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0,
                    reinterpret_cast<LPARAM>(&VideoStreamCallback)) == 0) {
    myalert(callPtr, "Couldn't assign callback function", 0);
  }

  SendToCapture(WM_CAP_SET_PREVIEWRATE, 66, 0);
  SendToCapture(WM_CAP_SET_PREVIEW, 0, 0);

  // The format block of this capture replaces the one of the last.
  FreeGlobalBytes(store.format_block);
  store.format_block = nullptr;
  store.format_block_size = static_cast<std::int32_t>(SendToCapture(WM_CAP_GET_VIDEOFORMAT, 0, 0));
  if (store.format_block_size > 0) {
    // Aligned as every global block is, so the header can be read in place.
    store.format_block = reinterpret_cast<BITMAPINFOHEADER*>(
        AllocateGlobalBytes(static_cast<std::size_t>(store.format_block_size)));
    if (store.format_block == nullptr)
      myalert(callPtr, "Couldn't allocate memory for buffer #1", 0);
  }

  // Without a block that holds a header (no driver, no memory) nothing is negotiated: the
  // request counts as refused and the requested size stands.
  BITMAPINFOHEADER* header = store.FormatHeader();
  ReadFormat(store);
  bool accepted = false;
  if (header != nullptr) {
    store.bytes_per_pixel = header->biBitCount / 8;
    if (store.bytes_per_pixel < 3) store.bytes_per_pixel = 3;
    accepted = RequestFormat(store, header, store.bytes_per_pixel);
    if (!accepted) {
      ReadFormat(store);
      store.bytes_per_pixel = header->biBitCount / 8;
      if (header->biCompression != BI_RGB) header->biCompression = BI_RGB;
      if (store.bytes_per_pixel < 3) store.bytes_per_pixel = 4;
      accepted = RequestFormat(store, header, store.bytes_per_pixel);
    }
    // A size beyond the frame store could never be stored: the largest that could is asked
    // for instead, and the author is told.
    if (!accepted && (store.width > kMaxFrameWidth || store.height > kMaxFrameHeight)) {
      store.width = std::min(store.width, kMaxFrameWidth);
      store.height = std::min(store.height, kMaxFrameHeight);
      accepted = RequestFormat(store, header, store.bytes_per_pixel);
      if (accepted) myalert(callPtr, kSizeReduced, 0);
    }
  } else {
    // Nothing negotiated: the requested size at the default depth, never a depth left from
    // an earlier capture.
    store.bytes_per_pixel = 3;
  }
  if (!accepted) myalert(callPtr, "Couldn't set requested size", 0);

  if (header != nullptr && ReadFormat(store)) {
    store.height = header->biHeight;
    store.width = header->biWidth;
    store.bytes_per_pixel = header->biBitCount / 8;
  }

  if (SendToCapture(WM_CAP_SEQUENCE_NOFILE, 0, 0) == 0) {
    myalert(callPtr, "Couldn't start capture without file sequence", 0);
  }

  TakeGeometry(store, this, callPtr, store.width, store.height, store.bytes_per_pixel);

  if (store.bytes_per_pixel < 3) myalert(callPtr, kFormatNeedsChanging, 0);

  if (store.draw_dib == 0) store.draw_dib = DrawDibOpen();

  AppendFormatResult(store, pObj, callPtr);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::CleanUp(MoaMmCallInfo* /*callPtr*/) {
  FrameStore& store = LibraryFrameStore();
  CloseCaptureWindow();
  if (store.draw_dib != 0) {
    DrawDibClose(store.draw_dib);
    store.draw_dib = 0;
  }
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::VideoSettings(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  MoaLong whichSettings = 0;
  ArgToInteger(pObj, callPtr, 1, &whichSettings);

  SendToCapture(WM_CAP_STOP, 0, 0);

  BITMAPINFOHEADER* header = store.FormatHeader();
  std::int32_t before[3] = {store.width, store.height, store.bytes_per_pixel};
  if (header != nullptr && ReadFormat(store)) {
    before[0] = header->biWidth;
    before[1] = header->biHeight;
    before[2] = header->biBitCount / 8;
  }

  CaptureEndWait();

  static constexpr UINT kDialogs[] = {WM_CAP_DLG_VIDEOFORMAT, WM_CAP_DLG_VIDEOSOURCE,
                                      WM_CAP_DLG_VIDEODISPLAY, WM_CAP_DLG_VIDEOCOMPRESSION};
  if (whichSettings >= 1 && whichSettings <= 4) SendToCapture(kDialogs[whichSettings - 1], 0, 0);

  if (header != nullptr && ReadFormat(store)) {
    const std::int32_t after[3] = {header->biWidth, header->biHeight, header->biBitCount / 8};
    if (after[0] != before[0] || after[1] != before[1] || after[2] != before[2]) {
      TakeGeometry(store, this, callPtr, after[0], after[1], after[2]);
    }
  }

  if (store.bytes_per_pixel < 3) myalert(callPtr, kFormatNeedsChanging, 0);

  RestartStreaming(store, this, callPtr);

  AppendFormatResult(store, pObj, callPtr);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::StartPreview(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  SendToCapture(WM_CAP_SET_PREVIEWRATE, 100, 0);
  SendToCapture(WM_CAP_SET_PREVIEW, 1, 0);
  if (store.recording != 0) {
    // The preview is the live video alone: a recording under way ends, its file finished,
    // and the switch says so.
    SendToCapture(WM_CAP_STOP, 0, 0);
    CaptureEndWait();
    store.recording = 0;
    myalert(callPtr, kRecordingStoppedByPreview, 0);
  }
  SendToCapture(WM_CAP_SEQUENCE_NOFILE, 0, 0);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::StopPreview(MoaMmCallInfo* /*callPtr*/) {
  SendToCapture(WM_CAP_STOP, 0, 0);
  MessageBeep(MB_SIMPLE_BEEP);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::DoStep(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  RestartStreaming(store, this, callPtr);
  return kMoaErr_NoErr;
}
