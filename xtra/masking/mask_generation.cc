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

// The frame store can hold a masked frame: buffers allocated by a capture, a frame with
// pixels, and pixels of three or four bytes, the only ones the capture makes.
bool FrameStoreReady(bool needsBackground) {
  return LibraryFrameStore().current_pixels != nullptr &&
         LibraryFrameStore().mask_snapshot != nullptr &&
         LibraryFrameStore().masked_output != nullptr &&
         (!needsBackground || LibraryFrameStore().background_pixels != nullptr) &&
         LibraryFrameStore().width > 0 && LibraryFrameStore().height > 0 &&
         (LibraryFrameStore().bytes_per_pixel == 3 || LibraryFrameStore().bytes_per_pixel == 4) &&
         LibraryFrameStore().frame_bytes > 0;
}

ComposeLayer ResolveLayer(std::int32_t type, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                          const std::uint8_t* dib) {
  ComposeLayer layer;
  layer.type = type;
  layer.r = r;
  layer.g = g;
  layer.b = b;
  switch (type) {
    case kFillLiveVideo:
      layer.pixels = LibraryFrameStore().mask_snapshot;
      break;
    case kFillBackground:
      layer.pixels = LibraryFrameStore().background_pixels;
      break;
    case kFillImage:
      // An image fill whose picture could not be had writes nothing.
      layer.pixels = FillImagePixels(dib);
      break;
    default:
      break;
  }
  return layer;
}

void ComposeMaskedFrame() {
  ComposeArgs args;
  args.out = LibraryFrameStore().masked_output;
  args.width = LibraryFrameStore().width;
  args.height = LibraryFrameStore().height;
  args.linelength = LibraryFrameStore().stride;
  args.bytesPP = LibraryFrameStore().bytes_per_pixel;
  args.softEdge = LibraryFrameStore().refinement.soft_edge != 0;
  args.foreground =
      ResolveLayer(LibraryFrameStore().foreground_fill.type, LibraryFrameStore().foreground_fill.r,
                   LibraryFrameStore().foreground_fill.g, LibraryFrameStore().foreground_fill.b,
                   LibraryFrameStore().foreground_fill.image);
  args.mask = ResolveLayer(LibraryFrameStore().mask_fill.type, LibraryFrameStore().mask_fill.r,
                           LibraryFrameStore().mask_fill.g, LibraryFrameStore().mask_fill.b,
                           LibraryFrameStore().mask_fill.image);
  ComposeFrame(args, BestMaskLayerRow());
}

// Steps 4 to 7 of both methods, once the arguments are read.
void RunMaskPipeline(const ClassifyReference& ref, std::int32_t tolerance) {
  // Every later read of the live frame reads the snapshot, so the mask, the live-video fills
  // and the output describe one frame.
  std::memcpy(LibraryFrameStore().mask_snapshot, LibraryFrameStore().current_pixels,
              static_cast<std::size_t>(LibraryFrameStore().frame_bytes));
  ClassifyGeometry geometry;
  geometry.width = LibraryFrameStore().width;
  geometry.height = LibraryFrameStore().height;
  geometry.linelength = LibraryFrameStore().stride;
  geometry.bytesPP = LibraryFrameStore().bytes_per_pixel;
  ClassifyFrame(LibraryFrameStore().mask_snapshot, geometry, ref, tolerance, BestClassifyRow());
  RunRefinementPasses();
  ComposeMaskedFrame();
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::maskRemoveBackground(MoaMmCallInfo* callPtr) {
  DoStep(callPtr);
  MoaLong tolerance = kPresetTolerance;
  ArgToInteger(pObj, callPtr, 1, &tolerance);
  ResultList result(pObj, callPtr);
  // Before the first capture there is nothing to mask, and no buffer is touched.
  if (!FrameStoreReady(true)) return kMoaErr_NoErr;
  ClassifyReference ref;
  ref.frame = LibraryFrameStore().background_pixels;
  RunMaskPipeline(ref, tolerance);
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
  if (!FrameStoreReady(false)) return kMoaErr_NoErr;
  ClassifyReference ref;
  ref.keyR = r;
  ref.keyG = g;
  ref.keyB = b;
  RunMaskPipeline(ref, tolerance);
  return kMoaErr_NoErr;
}
