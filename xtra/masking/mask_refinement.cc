// maskEditCloseHoles, maskEditGrowShrink, maskEditMakeOutline and maskEditSoftEdge: each only
// stores its argument, unchecked, in the setting that the next mask calls read. An argument
// that does not convert leaves the setting as it was; nothing is reported and no result set.
#include "masking/refinement_settings.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskEditCloseHoles(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::closeHoles);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditGrowShrink(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::growShrink);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditMakeOutline(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::makeOutline);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditSoftEdge(MoaMmCallInfo* callPtr) {
  velantor::ArgToInteger(pObj, callPtr, 1, &velantor::makesmooth);
  return kMoaErr_NoErr;
}
