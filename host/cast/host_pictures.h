// The bridge between cast libraries and the pictures the Xtra exchanges through the host's MOA
// cast service (host/services/): GrabToCast and maskGrabToCast store packed DIBs in the
// DirectorHost's member slots, and GetMedia reads them from there. Those slots stay the Xtra's
// view; these copy pictures across, so a member the Xtra grabbed into is a bitmap member here
// and a bitmap member here can be handed to the Xtra. Host thread only.
#pragma once

#include <cstdint>

#include "host/cast/cast_library.h"
#include "host/host_result.h"
#include "host/services/director_host.h"

namespace cast {

// Makes every member slot of the host that holds a picture a bitmap member of `library`, with
// the picture's depth and its regPoint at its centre. A member already there keeps its name;
// members whose slot holds no picture are left as they are. A picture that does not decode is
// skipped, and the first such failure is answered after the others are copied.
host::Status ImportHostPictures(const host::DirectorHost& host, CastLibrary& library);

// As ImportHostPictures, for the slots whose picture changed after the host's change count was
// `since` (DirectorHost::MemberPictureChanges), so that a caller who remembers the count copies
// only what changed. A slot emptied since erases the bitmap member of that number; other kinds
// of member stay.
host::Status ImportHostPicturesChangedSince(const host::DirectorHost& host, CastLibrary& library,
                                            std::uint64_t since);

// Stores bitmap member `number` of `library` as the picture of that slot of the host, as a
// 24-bit packed DIB. Refuses, changing nothing, when the member is missing or no bitmap.
host::Status ExportBitmapToHost(const CastLibrary& library, int number, host::DirectorHost& host);

}  // namespace cast
