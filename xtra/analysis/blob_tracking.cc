// TrackChangeBlobs and TrackColorBlobs: the areas of the current frame that differ from the
// remembered frame, or whose color is close to a given one, as Lingo rects.
//
// Arguments that do not convert keep their presets: error 200, fromreference 0, and padding,
// red, green and blue 0. Before the first capture, or with a frame the trackers cannot read
// (see BlobFramesAreReadable), no pixel is marked: the answer is the empty list and code 0.
#include "analysis/blob_finder.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

using namespace velantor;

// Finds the blobs of the current frame and answers them as the call's result list; returns the
// code of the last rect made, or 0 when there is none.
MoaError AnswerBlobs(CKorvaneScript* self, MoaMmCallInfo* callPtr, const BlobPixelTest& test,
                     MoaLong padding) {
  ResultList result(self, callPtr);
  const FrameStore& store = LibraryFrameStore();
  const FrameView current = store.Current();
  const FrameView remembered = store.Remembered();
  if (!BlobFramesAreReadable(current, remembered, test)) return kMoaErr_NoErr;
  BlobRowScanner scanner(current, remembered, test, BestMarkBlobRow());
  BlobTable table;
  FindBlobs(scanner, padding, &table);
  MoaError code = kMoaErr_NoErr;
  for (int i = 0; i < table.count(); ++i) {
    if (BlobTable::IsRemoved(table.blob(i))) continue;
    code = result.AppendRect(LingoRectOfBlob(table.blob(i), current.height));
  }
  return code;
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::TrackChangeBlobs(MoaMmCallInfo* callPtr) {
  MoaLong error = 200;
  MoaLong fromreference = 0;
  MoaLong padding = 0;
  DoStep(callPtr);
  ArgToInteger(pObj, callPtr, 1, &error);
  ArgToInteger(pObj, callPtr, 2, &fromreference);
  ArgToInteger(pObj, callPtr, 3, &padding);
  const MoaError code = AnswerBlobs(pObj, callPtr, ChangeTest(error), padding);
  // Without a reference of its own, each call compares with the frame of the previous one.
  if (fromreference == 0) Remember(callPtr);
  return code;
}

MoaError CKorvaneScript_IMoaMmXScript::TrackColorBlobs(MoaMmCallInfo* callPtr) {
  MoaLong red = 0;
  MoaLong green = 0;
  MoaLong blue = 0;
  MoaLong error = 200;
  MoaLong padding = 0;
  DoStep(callPtr);
  ArgToInteger(pObj, callPtr, 1, &red);
  ArgToInteger(pObj, callPtr, 2, &green);
  ArgToInteger(pObj, callPtr, 3, &blue);
  ArgToInteger(pObj, callPtr, 4, &error);
  ArgToInteger(pObj, callPtr, 5, &padding);
  const MoaError code = AnswerBlobs(pObj, callPtr, ColorTest(red, green, blue, error), padding);
  // Color tracking replaces the reference too, which later change and pattern tracking see.
  Remember(callPtr);
  return code;
}
