// maskRemoveBackground and maskRemoveColor: snapshot the current frame, classify it into the
// mask plane, refine the plane, and compose the masked output frame from the two fills.
#include <cstring>

#include "capture/frame_store.h"
#include "masking/compose_frame.h"
#include "masking/fill_settings.h"
#include "masking/mask_classify.h"
#include "masking/refinement_passes.h"
#include "masking/refinement_settings.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

using namespace velantor;

constexpr MoaLong kPresetTolerance = 200;

// Whether the store can make a masked frame: a current frame of three- or four-byte pixels
// (the only ones the capture makes), the snapshot and output buffers every capture allocates
// with it, and the background frame when the call compares with it.
bool CanMask(const FrameStore& store, bool needsBackground) {
  return store.Current().HasColorPixels() && store.mask_snapshot != nullptr &&
         store.masked_output != nullptr && (!needsBackground || !store.Background().empty());
}

ComposeLayer ResolveLayer(const FrameStore& store, const FillSetting& fill) {
  ComposeLayer layer;
  layer.type = fill.type;
  layer.r = fill.r;
  layer.g = fill.g;
  layer.b = fill.b;
  switch (fill.type) {
    case kFillLiveVideo:
      layer.pixels = store.mask_snapshot;
      break;
    case kFillBackground:
      layer.pixels = store.background_pixels;
      break;
    case kFillImage:
      // An image fill whose picture could not be had writes nothing.
      layer.pixels = FillImagePixels(fill.image);
      break;
    default:
      break;
  }
  return layer;
}

void ComposeMaskedFrame(FrameStore& store) {
  Composition composition;
  composition.foreground = ResolveLayer(store, store.foreground_fill);
  composition.mask = ResolveLayer(store, store.mask_fill);
  composition.softEdge = store.refinement.soft_edge != 0;
  composition.cells = store.mask_cells;
  ComposeFrame(store.Layout(), composition, store.masked_output, BestMaskLayerRow());
}

// Steps 4 to 7 of both methods, once the arguments are read.
void RunMaskPipeline(FrameStore& store, const ClassifyReference& ref, std::int32_t tolerance) {
  // Every later read of the live frame reads the snapshot, so the mask, the live-video fills
  // and the output describe one frame.
  const FrameView current = store.Current();
  std::memcpy(store.mask_snapshot, current.pixels, static_cast<std::size_t>(current.Bytes()));
  FrameView snapshot = current;
  snapshot.pixels = store.mask_snapshot;
  ClassifyFrame(snapshot, ref, tolerance, store.mask_cells);
  RunRefinementPasses(store);
  ComposeMaskedFrame(store);
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::maskRemoveBackground(MoaMmCallInfo* callPtr) {
  DoStep(callPtr);
  MoaLong tolerance = kPresetTolerance;
  ArgToInteger(pObj, callPtr, 1, &tolerance);
  ResultList result(pObj, callPtr);
  // Before the first capture there is nothing to mask, and no buffer is touched.
  FrameStore& store = LibraryFrameStore();
  if (!CanMask(store, true)) return kMoaErr_NoErr;
  ClassifyReference ref;
  ref.frame = store.background_pixels;
  RunMaskPipeline(store, ref, tolerance);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskRemoveColor(MoaMmCallInfo* callPtr) {
  DoStep(callPtr);
  MoaLong tolerance = kPresetTolerance;
  ArgToInteger(pObj, callPtr, 1, &tolerance);
  // A key component that does not convert counts as 0.
  MoaLong r = 0;
  MoaLong g = 0;
  MoaLong b = 0;
  ArgToInteger(pObj, callPtr, 2, &r);
  ArgToInteger(pObj, callPtr, 3, &g);
  ArgToInteger(pObj, callPtr, 4, &b);
  ResultList result(pObj, callPtr);
  FrameStore& store = LibraryFrameStore();
  if (!CanMask(store, false)) return kMoaErr_NoErr;
  ClassifyReference ref;
  ref.keyR = r;
  ref.keyG = g;
  ref.keyB = b;
  RunMaskPipeline(store, ref, tolerance);
  return kMoaErr_NoErr;
}
