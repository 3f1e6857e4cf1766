// Stage display: ShowVideo draws the current frame, maskShowMask the composed masked frame,
// each scaling a rectangle of the frame into a rectangle of the stage with DrawDib.
#include <cstdint>

#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"
#include "vfw/vfw_capture.h"
#include "vfw/vfw_drawdib.h"

namespace {

using namespace velantor;

// right - left as a 32-bit host would compute it: a difference that does not fit wraps, and
// a wrapped (negative) size draws nothing.
int Extent(MoaLong low, MoaLong high) {
  return static_cast<int>(static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low));
}

// Whether the pixels the header describes lie within one frame buffer. The driver may settle
// on a format the frame store refuses (larger than 640 x 480), whose header then describes
// more bytes than the buffer holds.
bool HeaderFitsFrameBuffer(const BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0) return false;
  const std::int64_t rows =
      header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
  const std::int64_t rowBytes = LineLengthFor(header.biWidth, header.biBitCount / 8);
  return rows * rowBytes <= kFrameBufferBytes;
}

// Draws `frame`, one of the store's buffers, as the driver's format describes it.
void ShowFrame(const FrameStore& store, const std::uint8_t* frame, const MoaRect& source,
               const MoaRect& destination) {
  BITMAPINFOHEADER* header = store.FormatHeader();
  // Re-read so that the header describes what the driver delivers now; a failed read leaves
  // the header as it was. Skipped when there is no capture window.
  if (header != nullptr) {
    SendToCapture(WM_CAP_GET_VIDEOFORMAT, static_cast<WPARAM>(store.format_block_size),
                  reinterpret_cast<LPARAM>(header));
  }
  if (header != nullptr && !HeaderFitsFrameBuffer(*header)) return;
  // Without a handle, a header or a frame (before the first InitVideo, after CleanUp) DrawDib
  // refuses and draws nothing.
  DrawDibDraw(store.draw_dib, store.stage_dc, destination.left, destination.top,
              Extent(destination.left, destination.right),
              Extent(destination.top, destination.bottom), header, frame, source.left, source.top,
              Extent(source.left, source.right), Extent(source.top, source.bottom), 0);
}

}  // namespace

// A rect argument that does not convert stays empty, and DrawDib draws nothing for an empty
// rectangle.
MoaError CKorvaneScript_IMoaMmXScript::ShowVideo(MoaMmCallInfo* callPtr) {
  MoaRect source{};
  MoaRect destination{};
  ArgToRect(pObj, callPtr, 1, &source);
  ArgToRect(pObj, callPtr, 2, &destination);
  DoStep(callPtr);
  const FrameStore& store = LibraryFrameStore();
  ShowFrame(store, store.current_pixels, source, destination);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskShowMask(MoaMmCallInfo* callPtr) {
  MoaRect source{};
  MoaRect destination{};
  ArgToRect(pObj, callPtr, 1, &source);
  ArgToRect(pObj, callPtr, 2, &destination);
  const FrameStore& store = LibraryFrameStore();
  ShowFrame(store, store.masked_output, source, destination);
  return kMoaErr_NoErr;
}
