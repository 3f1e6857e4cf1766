// Host objects whose interfaces carry nothing beyond IMoaUnknown. An Xtra only checks that they
// exist, so their whole behaviour is reference counting.
#pragma once

#include "host/services/counted_object.h"
#include "host/services/host_interface.h"
#include "moa/moa_app.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

class HandleService final : public HostInterface<IMoaHandle, IID_IMoaHandle> {};
class MmUtils2Service final : public HostInterface<IMoaMmUtils2, IID_IMoaMmUtils2> {};
class MmWndWinService final : public HostInterface<IMoaMmWndWin, IID_IMoaMmWndWin> {};

// Made anew by every MoaCreateInstance of CLSID_CMoaFile2.
class File2Object final : public CountedObject<File2Object, IMoaFile2, IID_IMoaFile2> {
 public:
  explicit File2Object(LiveObjects& live) : CountedObject(live) {}
};

// Made anew every time the movie is asked for its context.
class MovieContextObject final
    : public CountedObject<MovieContextObject, IMoaDrMovieContext, IID_IMoaDrMovieContext> {
 public:
  explicit MovieContextObject(LiveObjects& live) : CountedObject(live) {}
};

}  // namespace host
