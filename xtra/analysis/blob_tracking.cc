// Blob tracking. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::TrackChangeBlobs(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::TrackColorBlobs(MoaMmCallInfo*) { return kMoaErr_NoErr; }
