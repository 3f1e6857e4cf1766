// A capture window's video-stream callback: set on the window thread, called on the capture
// thread. Private to the platform library.
#pragma once

#include <cstdint>
#include <mutex>

#include "vfw/vfw_capture.h"

namespace vfwsys {

class VideoStreamCallback {
 public:
  VideoStreamCallback() = default;
  VideoStreamCallback(const VideoStreamCallback&) = delete;
  VideoStreamCallback& operator=(const VideoStreamCallback&) = delete;

  // Window thread. Frames from the next one on go to `callback` (none for null). Once this
  // returns, the callback it replaced is never called again: a call of it in progress is
  // waited for, handling sent messages meanwhile, which is what lets an Xtra free what its
  // callback uses right after removing it.
  void Set(CAPVIDEOCALLBACK callback);

  // Any thread: the callback frames go to now.
  CAPVIDEOCALLBACK Current();

  // Capture thread: hands the frame to the current callback, if there is one.
  void Deliver(HWND window, VIDEOHDR* header);

 private:
  // With mutex_ held.
  bool OldCallInProgress(std::uint64_t version) const {
    return calling_ && calling_version_ < version;
  }

  std::mutex mutex_;
  // Guarded by mutex_.
  CAPVIDEOCALLBACK callback_ = nullptr;
  // Counts the changes of callback_.
  std::uint64_t version_ = 0;
  // A call is in progress, of the callback set as version calling_version_.
  bool calling_ = false;
  std::uint64_t calling_version_ = 0;
  // Set() calls waiting for a call to return: only then must Deliver wake them.
  int waiters_ = 0;
};

}  // namespace vfwsys
