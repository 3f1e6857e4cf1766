// AVI recording. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStart(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStop(MoaMmCallInfo*) { return kMoaErr_NoErr; }
