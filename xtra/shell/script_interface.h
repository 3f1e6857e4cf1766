// The script class's interface object, CKorvaneScript_IMoaMmXScript: what Director calls for
// every Lingo call on an instance. Its virtual operations, in slot order: the three of
// IMoaUnknown, Call, the 30 methods in selector order, then MemberToDIB, myalert and DoStep.
//
// Each method is defined in the subsystem that owns it (capture/, output/, analysis/,
// masking/); this file only fixes the object's shape. Host thread only, one call at a time.
#pragma once

#include "moa/moa_xscript.h"
#include "shell/interface_object.h"
#include "shell/script_instance.h"

class CKorvaneScript_IMoaMmXScript : public XtraInterfaceObject<IMoaMmXScript, CKorvaneScript> {
 public:
  using XtraInterfaceObject::XtraInterfaceObject;

  MoaError Call(MoaMmCallInfo* callPtr) override;

  virtual MoaError InitVideo(MoaMmCallInfo* callPtr);
  virtual MoaError GetColors(MoaMmCallInfo* callPtr);
  virtual MoaError GetGrays(MoaMmCallInfo* callPtr);
  virtual MoaError GetAllColors(MoaMmCallInfo* callPtr);
  virtual MoaError GetAllGrays(MoaMmCallInfo* callPtr);
  virtual MoaError ShowVideo(MoaMmCallInfo* callPtr);
  virtual MoaError maskShowMask(MoaMmCallInfo* callPtr);
  virtual MoaError CleanUp(MoaMmCallInfo* callPtr);
  virtual MoaError MovieCaptureStart(MoaMmCallInfo* callPtr);
  virtual MoaError MovieCaptureStop(MoaMmCallInfo* callPtr);
  virtual MoaError TrackColor(MoaMmCallInfo* callPtr);
  virtual MoaError VideoSettings(MoaMmCallInfo* callPtr);
  virtual MoaError StartPreview(MoaMmCallInfo* callPtr);
  virtual MoaError StopPreview(MoaMmCallInfo* callPtr);
  virtual MoaError Remember(MoaMmCallInfo* callPtr);
  virtual MoaError TrackChangeBlobs(MoaMmCallInfo* callPtr);
  virtual MoaError TrackColorBlobs(MoaMmCallInfo* callPtr);
  virtual MoaError GrabToCast(MoaMmCallInfo* callPtr);
  virtual MoaError maskGrabToCast(MoaMmCallInfo* callPtr);
  virtual MoaError TrackPattern(MoaMmCallInfo* callPtr);
  virtual MoaError Flip(MoaMmCallInfo* callPtr);
  virtual MoaError maskRemoveBackground(MoaMmCallInfo* callPtr);
  virtual MoaError maskRemoveColor(MoaMmCallInfo* callPtr);
  virtual MoaError maskSetBackground(MoaMmCallInfo* callPtr);
  virtual MoaError maskEditCloseHoles(MoaMmCallInfo* callPtr);
  virtual MoaError maskEditGrowShrink(MoaMmCallInfo* callPtr);
  virtual MoaError maskEditMakeOutline(MoaMmCallInfo* callPtr);
  virtual MoaError maskEditSoftEdge(MoaMmCallInfo* callPtr);
  virtual MoaError maskSetMaskFill(MoaMmCallInfo* callPtr);
  virtual MoaError maskSetForegroundFill(MoaMmCallInfo* callPtr);

  // A cast member's picture as a locked packed DIB that belongs to the caller, or null.
  virtual void* MemberToDIB(MoaMmCallInfo* callPtr, MoaLong memberNumber);
  // Shows `message` with Lingo's alert; halts the movie too when halt is nonzero. Returns 0.
  // Works only while Call runs: it needs the active movie.
  virtual MoaError myalert(MoaMmCallInfo* callPtr, const char* message, MoaLong halt);
  // The frame pump: restarts streaming whenever it has stopped. Returns 0.
  virtual MoaError DoStep(MoaMmCallInfo* callPtr);
};

// Builds an interface object for the instance: 0, or kMoaErr_OutOfMem with *ppv null.
MoaError Build_CKorvaneScript_IMoaMmXScript(CKorvaneScript* This, IMoaMmXScript** ppv);
