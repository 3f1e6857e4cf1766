// TrackPattern: where the block of the remembered frame under findRect lies in the current
// frame, searched within lookRect. Answers [point(x, y), score]; see pattern_search.h.
#include "analysis/pattern_search.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::TrackPattern(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  DoStep(callPtr);
  // An argument that is no rect reads as the empty rect(0, 0, 0, 0).
  MoaRect findRect{0, 0, 0, 0};
  MoaRect lookRect{0, 0, 0, 0};
  ArgToRect(pObj, callPtr, 1, &findRect);
  ArgToRect(pObj, callPtr, 2, &lookRect);
  ResultList result(pObj, callPtr);

  const PatternFrames frames{LibraryFrameStore().remembered_pixels,
                             LibraryFrameStore().current_pixels,
                             LibraryFrameStore().width,
                             LibraryFrameStore().height,
                             LibraryFrameStore().bytes_per_pixel,
                             LibraryFrameStore().stride};
  const PatternBounds find =
      LimitToFrame(findRect, LibraryFrameStore().width, LibraryFrameStore().height);
  const PatternBounds look =
      LimitToFrame(lookRect, LibraryFrameStore().width, LibraryFrameStore().height);
  const PatternAnswer answer =
      AnswerFor(SearchPattern(frames, find, look), find, LibraryFrameStore().height);
  result.AppendPoint(answer.point);
  result.AppendInteger(answer.score);
  return kMoaErr_NoErr;
}
