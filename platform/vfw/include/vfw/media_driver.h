// The media driver: a capture driver that reads its frames through FFmpeg, so that recorded
// clips, image sequences, test pictures and V4L2 cameras can stand in for a capture card.
#pragma once

#include <memory>
#include <string>

#include "vfw/capture_drivers.h"

namespace vfw {

// Makes a driver for `source`, which is one of
//   a video file:              "clip.mp4", "take.avi";
//   a numbered image sequence: "frames/img%04d.png" (PNG, BMP, ...), played at 30 frames a second;
//   an FFmpeg test source:     "lavfi:testsrc2=size=320x240:rate=30";
//   a V4L2 camera:             "v4l2:/dev/video0".
// Nothing is opened until Connect. The driver delivers the source's own size, at 32 bits when
// the source carries alpha or four-byte pixels and at 24 bits otherwise, until a format is
// negotiated: any size from 1x1 to 640x480 at 24 or 32 bits, to which the source is scaled. A
// negotiated format holds across Disconnect and Connect. Once a file or sequence has ended,
// ReadFrame keeps answering kEnded until the next Connect, which starts the source again from
// its beginning. A damaged frame is skipped, and the next good one delivered in its place; the
// first of a connection is named on standard error, and their number when the source ends.
// ReadFrame answers kFailed after 100 damaged frames in a row, or at a read error that is not
// damage, with the reason.
VELANTOR_VFW_API std::unique_ptr<CaptureDriver> MakeMediaDriver(std::string source);

}  // namespace vfw
