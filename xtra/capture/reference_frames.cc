// Remember, maskSetBackground and Flip: the frame-store methods.
#include <cstring>

#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

// Copies the current frame as it stands, without running the frame pump. Before the first
// capture (storage 0) or when a buffer failed to be allocated, nothing is copied.
void CopyCurrentFrameTo(const velantor::FrameStore& store, std::uint8_t* destination) {
  if (destination == nullptr || store.current_pixels == nullptr || store.frame_bytes <= 0) return;
  std::memcpy(destination, store.current_pixels, static_cast<std::size_t>(store.frame_bytes));
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::Remember(MoaMmCallInfo* /*callPtr*/) {
  const velantor::FrameStore& store = velantor::LibraryFrameStore();
  CopyCurrentFrameTo(store, store.remembered_pixels);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskSetBackground(MoaMmCallInfo* /*callPtr*/) {
  const velantor::FrameStore& store = velantor::LibraryFrameStore();
  CopyCurrentFrameTo(store, store.background_pixels);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::Flip(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  // An argument that does not convert leaves its switch as it was.
  FrameStore& store = LibraryFrameStore();
  ArgToInteger(pObj, callPtr, 1, &store.flip_horizontal);
  ArgToInteger(pObj, callPtr, 2, &store.flip_vertical);
  store.PublishFlips();
  return kMoaErr_NoErr;
}
