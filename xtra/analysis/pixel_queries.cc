// Pixel queries. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::GetColors(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::GetGrays(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::GetAllColors(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::GetAllGrays(MoaMmCallInfo*) { return kMoaErr_NoErr; }
