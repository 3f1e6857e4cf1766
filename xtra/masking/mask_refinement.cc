// maskEditCloseHoles, maskEditGrowShrink, maskEditMakeOutline and maskEditSoftEdge: each only
// stores its argument, unchecked, in the setting that the next mask calls read. An argument
// that does not convert leaves the setting as it was; nothing is reported and no result set.
#include "capture/frame_store.h"
#include "masking/refinement_settings.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskEditCloseHoles(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::LibraryFrameStore().refinement.close_holes);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditGrowShrink(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::LibraryFrameStore().refinement.grow_shrink);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditMakeOutline(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::LibraryFrameStore().refinement.outline_width);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditSoftEdge(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::LibraryFrameStore().refinement.soft_edge);
  return kMoaErr_NoErr;
}
