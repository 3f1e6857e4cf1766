// Mask generation, refinement and fills. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskRemoveBackground(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
MoaError CKorvaneScript_IMoaMmXScript::maskRemoveColor(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditCloseHoles(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditGrowShrink(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditMakeOutline(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditSoftEdge(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskSetMaskFill(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskSetForegroundFill(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
