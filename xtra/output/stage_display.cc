// Stage display. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::ShowVideo(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::maskShowMask(MoaMmCallInfo*) { return kMoaErr_NoErr; }
