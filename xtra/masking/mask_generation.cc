// Mask generation. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskRemoveBackground(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
MoaError CKorvaneScript_IMoaMmXScript::maskRemoveColor(MoaMmCallInfo*) { return kMoaErr_NoErr; }
