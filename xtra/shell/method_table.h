// The Lingo method table and the selector numbers it defines.
#pragma once

#include <cstddef>

namespace velantor {

// The registered method table text: the Xtra name line, `new`, then one line per method, each
// ended by a line feed.
extern const char kMethodTable[];

// Director numbers the declarations from 0: `new` is 0 and the methods follow in table order.
// Frozen: moving a line of the table renumbers everything after it.
enum Selector : int {
  kSelectorNew = 0,
  kSelectorInitVideo = 1,
  kSelectorGetColors = 2,
  kSelectorGetGrays = 3,
  kSelectorGetAllColors = 4,
  kSelectorGetAllGrays = 5,
  kSelectorShowVideo = 6,
  kSelectorMaskShowMask = 7,
  kSelectorCleanUp = 8,
  kSelectorMovieCaptureStart = 9,
  kSelectorMovieCaptureStop = 10,
  kSelectorTrackColor = 11,
  kSelectorVideoSettings = 12,
  kSelectorStartPreview = 13,
  kSelectorStopPreview = 14,
  kSelectorRemember = 15,
  kSelectorTrackChangeBlobs = 16,
  kSelectorTrackColorBlobs = 17,
  kSelectorGrabToCast = 18,
  kSelectorMaskGrabToCast = 19,
  kSelectorTrackPattern = 20,
  kSelectorFlip = 21,
  kSelectorMaskRemoveBackground = 22,
  kSelectorMaskRemoveColor = 23,
  kSelectorMaskSetBackground = 24,
  kSelectorMaskEditCloseHoles = 25,
  kSelectorMaskEditGrowShrink = 26,
  kSelectorMaskEditMakeOutline = 27,
  kSelectorMaskEditSoftEdge = 28,
  kSelectorMaskSetMaskFill = 29,
  kSelectorMaskSetForegroundFill = 30,
};

inline constexpr int kFirstMethodSelector = kSelectorInitVideo;
inline constexpr int kLastMethodSelector = kSelectorMaskSetForegroundFill;

}  // namespace velantor
