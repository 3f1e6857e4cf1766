#include "capture/frame_store.h"
#include "moa/moa_ids.h"
#include "shell/method_table.h"
#include "shell/release_field.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::Call(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  MoaError code = pObj->pDrPlayer->GetActiveMovie(&pObj->pDrMovie);
  if (code == kMoaErr_NoErr && pObj->pDrMovie == nullptr) {
    // The player claimed success but gave no movie: the method must not run without one.
    code = kMoaDrErr_NoActiveMovie;
  }
  if (code == kMoaErr_NoErr) {
    void* context = nullptr;
    code = pObj->pDrMovie->QueryInterface(&IID_IMoaDrMovieContext, &context);
    pObj->pMovieContext =
        code == kMoaErr_NoErr ? static_cast<IMoaDrMovieContext*>(context) : nullptr;
  }
  if (code == kMoaErr_NoErr) {
    // The method works on the newest complete frame, which stays put until it returns.
    LibraryFrameStore().LatchNewestFrame();
    switch (callPtr->methodSelector) {
      // clang-format off
      case kSelectorInitVideo:             code = InitVideo(callPtr); break;
      case kSelectorGetColors:             code = GetColors(callPtr); break;
      case kSelectorGetGrays:              code = GetGrays(callPtr); break;
      case kSelectorGetAllColors:          code = GetAllColors(callPtr); break;
      case kSelectorGetAllGrays:           code = GetAllGrays(callPtr); break;
      case kSelectorShowVideo:             code = ShowVideo(callPtr); break;
      case kSelectorMaskShowMask:          code = maskShowMask(callPtr); break;
      case kSelectorCleanUp:               code = CleanUp(callPtr); break;
      case kSelectorMovieCaptureStart:     code = MovieCaptureStart(callPtr); break;
      case kSelectorMovieCaptureStop:      code = MovieCaptureStop(callPtr); break;
      case kSelectorTrackColor:            code = TrackColor(callPtr); break;
      case kSelectorVideoSettings:         code = VideoSettings(callPtr); break;
      case kSelectorStartPreview:          code = StartPreview(callPtr); break;
      case kSelectorStopPreview:           code = StopPreview(callPtr); break;
      case kSelectorRemember:              code = Remember(callPtr); break;
      case kSelectorTrackChangeBlobs:      code = TrackChangeBlobs(callPtr); break;
      case kSelectorTrackColorBlobs:       code = TrackColorBlobs(callPtr); break;
      case kSelectorGrabToCast:            code = GrabToCast(callPtr); break;
      case kSelectorMaskGrabToCast:        code = maskGrabToCast(callPtr); break;
      case kSelectorTrackPattern:          code = TrackPattern(callPtr); break;
      case kSelectorFlip:                  code = Flip(callPtr); break;
      case kSelectorMaskRemoveBackground:  code = maskRemoveBackground(callPtr); break;
      case kSelectorMaskRemoveColor:       code = maskRemoveColor(callPtr); break;
      case kSelectorMaskSetBackground:     code = maskSetBackground(callPtr); break;
      case kSelectorMaskEditCloseHoles:    code = maskEditCloseHoles(callPtr); break;
      case kSelectorMaskEditGrowShrink:    code = maskEditGrowShrink(callPtr); break;
      case kSelectorMaskEditMakeOutline:   code = maskEditMakeOutline(callPtr); break;
      case kSelectorMaskEditSoftEdge:      code = maskEditSoftEdge(callPtr); break;
      case kSelectorMaskSetMaskFill:       code = maskSetMaskFill(callPtr); break;
      case kSelectorMaskSetForegroundFill: code = maskSetForegroundFill(callPtr); break;
      // clang-format on
      default:
        // `new` (0) and numbers outside the table run nothing and leave the result alone.
        code = kMoaErr_NoErr;
    }
  }
  ReleaseField(&pObj->pDrMovie);
  ReleaseField(&pObj->pMovieContext);
  return code;
}
