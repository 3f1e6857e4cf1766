// Mask fills and composition. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskSetMaskFill(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskSetForegroundFill(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
