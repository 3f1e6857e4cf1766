// Stage display and cast member transfer. Not built yet: each answers 0 (MemberToDIB null)
// and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::ShowVideo(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskShowMask(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::GrabToCast(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskGrabToCast(MoaMmCallInfo*) { return kMoaErr_NoErr; }
void* CKorvaneScript_IMoaMmXScript::MemberToDIB(MoaMmCallInfo*, MoaLong) { return nullptr; }
