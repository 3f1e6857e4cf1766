// Pattern tracking. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::TrackPattern(MoaMmCallInfo*) { return kMoaErr_NoErr; }
