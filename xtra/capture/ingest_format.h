// The format ingestion stores frames in, as the host thread last published it. Packed into one
// atomic word so that the capture thread always reads a consistent set: geometry and flips
// change together or not at all.
#pragma once

#include <cstdint>

#include "capture/frame_exchange.h"
#include "capture/frame_view.h"

namespace velantor {

struct IngestFormat {
  // The geometry frames are delivered and stored in, without pixels; empty (0 x 0) when the
  // format does not fit.
  FrameView layout;
  bool flipH = false;
  bool flipV = false;
  // False when the frame store refused the format: no frame is stored then.
  bool fits = false;
};

// The layout of `width` x `height` pixels of `bytesPerPixel` bytes, rows padded as the frame
// store pads them.
FrameView IngestLayout(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel);

// Host thread: publishes a new format for the frames delivered from now on.
void PublishIngestFormat(const IngestFormat& format);
// Any thread.
IngestFormat PublishedIngestFormat();

// The exchange through which ingestion hands frames to the host thread.
FrameExchange& CurrentFrameExchange();

}  // namespace velantor
