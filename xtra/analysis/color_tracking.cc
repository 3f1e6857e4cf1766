// TrackColor: the pixel closest in color to a target, as [point(x, y), red, green, blue].
#include "analysis/color_track_kernels.h"
#include "analysis/pixel_query_frame.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::TrackColor(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  DoStep(callPtr);
  // An argument that is missing or no integer counts as 0.
  ColorTarget target{0, 0, 0};
  ArgToInteger(pObj, callPtr, 1, &target.red);
  ArgToInteger(pObj, callPtr, 2, &target.green);
  ArgToInteger(pObj, callPtr, 3, &target.blue);
  ResultList result(pObj, callPtr);

  const FrameView frame = CurrentColorFrame();
  const ClosestPixel closest = FindClosestPixel(frame, target);
  // Without a frame the answer keeps its shape: point(0, 0), which names no pixel, and the
  // color of a point outside the frame.
  const PixelColor color =
      frame.empty() ? kNoPixelColor : ColorAtStored(frame, closest.row, closest.column);
  const MoaPoint point{frame.height - closest.row, closest.column};

  const MoaError made = pObj->pMmValue->PointToValue(&point, &argScratch);
  pObj->pMmList->AppendValueToList(&callPtr->resultValue, &argScratch);
  pObj->pMmValue->ValueRelease(&argScratch);
  result.AppendInteger(color.red);
  result.AppendInteger(color.green);
  result.AppendInteger(color.blue);
  return made;
}
