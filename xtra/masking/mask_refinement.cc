// maskEditCloseHoles, maskEditGrowShrink, maskEditMakeOutline and maskEditSoftEdge: each only
// stores its argument, unchecked, in the setting that the next mask calls read. An argument
// that does not convert leaves the setting as it was; nothing is reported and no result set.
#include "capture/frame_store.h"
#include "masking/refinement_settings.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

using velantor::RefinementSettings;

MoaError StoreSetting(CKorvaneScript* self, MoaMmCallInfo* callPtr,
                      std::int32_t RefinementSettings::*setting) {
  velantor::ArgToInteger(self, callPtr, 1, &(velantor::LibraryFrameStore().refinement.*setting));
  return kMoaErr_NoErr;
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::maskEditCloseHoles(MoaMmCallInfo* callPtr) {
  return StoreSetting(pObj, callPtr, &RefinementSettings::close_holes);
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditGrowShrink(MoaMmCallInfo* callPtr) {
  return StoreSetting(pObj, callPtr, &RefinementSettings::grow_shrink);
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditMakeOutline(MoaMmCallInfo* callPtr) {
  return StoreSetting(pObj, callPtr, &RefinementSettings::outline_width);
}

MoaError CKorvaneScript_IMoaMmXScript::maskEditSoftEdge(MoaMmCallInfo* callPtr) {
  return StoreSetting(pObj, callPtr, &RefinementSettings::soft_edge);
}
