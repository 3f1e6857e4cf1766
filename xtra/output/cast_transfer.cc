// Frames into bitmap cast members and pictures out of them, as packed DIBs in the host's
// "winDIB" media format, addressed by member number in cast library 1.
#include <cstring>

#include "capture/frame_dib_header.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/release_field.h"
#include "shell/script_interface.h"
#include "vfw/vfw_bitmap.h"
#include "win/win_beep.h"
#include "win/win_memory.h"

namespace {

using namespace velantor;

// Room after the pixels that the block carries, zero-filled.
constexpr std::int32_t kTrailingBytes = 100;
constexpr MoaLong kMediaOptions = 3;

struct MediaSymbols {
  MoaMmSymbol label = 0;
  MoaMmSymbol format = 0;
};

MediaSymbols MakeMediaSymbols(CKorvaneScript* self) {
  MediaSymbols symbols;
  self->pMmValue->StringToSymbol("Image", &symbols.label);
  self->pMmValue->StringToSymbol("winDIB", &symbols.format);
  return symbols;
}

// Cast library 1 and its member `number` into the instance's fields; false when either
// cannot be had.
bool OpenMember(CKorvaneScript* self, MoaLong number) {
  if (self->pDrMovie == nullptr) return false;
  if (self->pDrMovie->GetCastFromIndex(1, &self->pCast) != kMoaErr_NoErr) {
    self->pCast = nullptr;
    return false;
  }
  if (self->pCast == nullptr) return false;
  if (self->pCast->GetCastMem(number, &self->pCastMem) != kMoaErr_NoErr) {
    self->pCastMem = nullptr;
    return false;
  }
  return self->pCastMem != nullptr;
}

void CloseMember(CKorvaneScript* self) {
  ReleaseField(&self->pCastMem);
  ReleaseField(&self->pCast);
}

// Stores `frame` (one of the store's buffers, in its layout and geometry) as the member's
// picture.
void GrabFrame(CKorvaneScript* self, const FrameStore& store, const std::uint8_t* frame,
               const MediaSymbols& symbols, MoaLong number) {
  if (!OpenMember(self, number)) {
    CloseMember(self);
    return;
  }
  const std::int32_t rowBytes = LineLengthFor(store.width, store.bytes_per_pixel);
  const std::size_t pixelBytes = static_cast<std::size_t>(rowBytes) *
                                 static_cast<std::size_t>(store.height > 0 ? store.height : 0);
  const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT,
                                    pixelBytes + sizeof(BITMAPINFOHEADER) + kTrailingBytes);
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  if (bytes == nullptr) {
    CloseMember(self);
    return;
  }
  const BITMAPINFOHEADER header = DibHeaderOf(store.Layout());
  std::memcpy(bytes, &header, sizeof header);
  // The frame's own bytes: `storage` of them, which a refused format makes none.
  if (frame != nullptr && store.frame_bytes > 0 &&
      static_cast<std::size_t>(store.frame_bytes) <= pixelBytes) {
    std::memcpy(bytes + sizeof header, frame, static_cast<std::size_t>(store.frame_bytes));
  }

  MoaDrMediaInfo info{};
  self->pDrUtils->NewMediaInfo(symbols.label, symbols.format, block, kMediaOptions, nullptr, &info);
  if (self->pCastMem->SetMedia(&info) != kMoaErr_NoErr) {
    // The host did not take the block: it is still ours, and would be lost.
    GlobalUnlock(block);
    GlobalFree(block);
  }
  CloseMember(self);
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::GrabToCast(MoaMmCallInfo* callPtr) {
  const MediaSymbols symbols = MakeMediaSymbols(pObj);
  DoStep(callPtr);
  MoaLong number = 0;
  ArgToInteger(pObj, callPtr, 1, &number);
  const FrameStore& store = LibraryFrameStore();
  GrabFrame(pObj, store, store.current_pixels, symbols, number);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskGrabToCast(MoaMmCallInfo* callPtr) {
  const MediaSymbols symbols = MakeMediaSymbols(pObj);
  MoaLong number = 0;
  ArgToInteger(pObj, callPtr, 1, &number);
  const FrameStore& store = LibraryFrameStore();
  GrabFrame(pObj, store, store.masked_output, symbols, number);
  return kMoaErr_NoErr;
}

void* CKorvaneScript_IMoaMmXScript::MemberToDIB(MoaMmCallInfo* /*callPtr*/, MoaLong memberNumber) {
  const MediaSymbols symbols = MakeMediaSymbols(pObj);
  if (!OpenMember(pObj, memberNumber)) {
    MessageBeep(MB_SIMPLE_BEEP);
    CloseMember(pObj);
    return nullptr;
  }
  MoaDrMediaInfo info{};
  pObj->pDrUtils->NewMediaInfo(symbols.label, symbols.format, 0, kMediaOptions, nullptr, &info);
  const MoaError got = pObj->pCastMem->GetMedia(&info);
  CloseMember(pObj);
  if (got != kMoaErr_NoErr || info.mediaData == 0) {
    MessageBeep(MB_SIMPLE_BEEP);
    return nullptr;
  }
  return GlobalLock(info.mediaData);
}
