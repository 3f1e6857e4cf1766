// Remember, maskSetBackground and Flip: the frame-store methods.
#include <cstring>

#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

// Copies the current frame as it stands, without running the frame pump. Before the first
// capture (storage 0) or when a buffer failed to be allocated, nothing is copied.
void CopyCurrentFrameTo(std::uint8_t* destination) {
  using namespace velantor;
  if (destination == nullptr || LibraryFrameStore().current_pixels == nullptr ||
      LibraryFrameStore().frame_bytes <= 0)
    return;
  std::memcpy(destination, LibraryFrameStore().current_pixels,
              static_cast<std::size_t>(LibraryFrameStore().frame_bytes));
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::Remember(MoaMmCallInfo* /*callPtr*/) {
  CopyCurrentFrameTo(velantor::LibraryFrameStore().remembered_pixels);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskSetBackground(MoaMmCallInfo* /*callPtr*/) {
  CopyCurrentFrameTo(velantor::LibraryFrameStore().background_pixels);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::Flip(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  // An argument that does not convert leaves its switch as it was.
  ArgToInteger(pObj, callPtr, 1, &LibraryFrameStore().flip_horizontal);
  ArgToInteger(pObj, callPtr, 2, &LibraryFrameStore().flip_vertical);
  LibraryFrameStore().PublishFlips();
  return kMoaErr_NoErr;
}
