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
  if (destination == nullptr || data_ptr == nullptr || storage <= 0) return;
  std::memcpy(destination, data_ptr, static_cast<std::size_t>(storage));
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::Remember(MoaMmCallInfo* /*callPtr*/) {
  CopyCurrentFrameTo(velantor::olddata_ptr);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskSetBackground(MoaMmCallInfo* /*callPtr*/) {
  CopyCurrentFrameTo(velantor::background_ptr);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::Flip(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  // An argument that does not convert leaves its switch as it was.
  ArgToInteger(pObj, callPtr, 1, &flipH);
  ArgToInteger(pObj, callPtr, 2, &flipV);
  PublishFlips();
  return kMoaErr_NoErr;
}
