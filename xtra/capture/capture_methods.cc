// Capture lifecycle and recording methods. Not built yet: each answers 0 and does nothing.
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::InitVideo(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::CleanUp(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::VideoSettings(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::StartPreview() { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::StopPreview(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::DoStep(MoaMmCallInfo*) { return kMoaErr_NoErr; }
MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStart(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
MoaError CKorvaneScript_IMoaMmXScript::MovieCaptureStop(MoaMmCallInfo*) { return kMoaErr_NoErr; }
