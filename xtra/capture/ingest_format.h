// The format ingestion stores frames in, as the host thread last published it. Packed into one
// atomic word so that the capture thread always reads a consistent set: geometry and flips
// change together or not at all.
#pragma once

#include <cstdint>

#include "capture/frame_exchange.h"

namespace velantor {

struct IngestFormat {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPP = 0;
  bool flipH = false;
  bool flipV = false;
  // False when the frame store refused the format: no frame is stored then.
  bool fits = false;

  std::int32_t LineLength() const;
  std::int32_t Storage() const;
};

// Host thread: publishes a new format for the frames delivered from now on.
void PublishIngestFormat(const IngestFormat& format);
// Any thread.
IngestFormat PublishedIngestFormat();

// The exchange through which ingestion hands frames to the host thread.
FrameExchange& CurrentFrameExchange();

}  // namespace velantor
