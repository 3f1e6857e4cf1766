// The blob trackers' algorithm over one frame: each stored row from the bottom up gives its
// runs, each run's candidate grows or starts blobs, and the table is consolidated once.
#pragma once

#include <cstdint>

#include "analysis/blob_row_scanner.h"
#include "analysis/blob_table.h"
#include "moa/moa_types.h"

namespace velantor {

// Fills an empty table.
void FindBlobs(BlobRowScanner& scanner, std::int32_t padding, BlobTable* table);

// A blob (left, top, right, bottom) in frame coordinates as Lingo's
// rect(left, height - top, right, height - bottom), whose vertical values are then picture
// lines counted from the top as the pixel queries count them. Saturated to 32 bits.
MoaRect LingoRectOfBlob(const RECT& blob, std::int32_t height);

}  // namespace velantor
