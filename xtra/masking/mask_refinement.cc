// Mask refinement settings and passes. Not built yet: each answers 0 and does nothing.
#include "masking/refinement_passes.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::maskEditCloseHoles(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditGrowShrink(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditMakeOutline(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskEditSoftEdge(MoaMmCallInfo*) { return kMoaErr_NoErr; }

namespace velantor {
void RunRefinementPasses() {}
}  // namespace velantor
