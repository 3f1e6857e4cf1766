// Ingestion: every frame the capture driver delivers is copied once into the frame store,
// mirrored or turned upside down as the flip switches ask.
#pragma once

#include <cstdint>

#include "capture/ingest_format.h"
#include "capture/mirror_row.h"
#include "vfw/vfw_capture.h"

namespace velantor {

// Capture thread. Installed as the capture window's video-stream callback; called once for
// every delivered frame, whose rows are laid out like the frame store's. Returns 0.
//
// A frame is stored only when the frame store has a current-frame buffer and a format that
// fits, and when the header's dwBytesUsed covers a whole frame of that format; any other frame
// is dropped, leaving the current frame as it was, and nothing past dwBytesUsed is read.
LRESULT VideoStreamCallback(HWND window, VIDEOHDR* header);

// Writes one delivered frame of `format` from src into dst, flipped as the format says, with
// `mirror` as the row kernel. Reads format.layout.Bytes() bytes of src.
void StoreDeliveredFrame(const std::uint8_t* src, std::uint8_t* dst, const IngestFormat& format,
                         MirrorRowFn mirror);

// Frames dropped since load, because they were short or arrived while nothing could store them.
std::uint64_t DroppedFrameCount();

}  // namespace velantor
