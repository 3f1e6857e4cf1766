#include "video_stream_callback.h"

#include "sent_message_wait.h"

namespace vfwsys {

void VideoStreamCallback::Set(CAPVIDEOCALLBACK callback) {
  std::uint64_t version = 0;
  {
    const std::lock_guard lock(mutex_);
    if (callback == callback_) return;
    callback_ = callback;
    version = ++version_;
    if (!OldCallInProgress(version)) return;
    ++waiters_;
  }
  winsys::WaitHandlingSentMessages([this, version] {
    const std::lock_guard lock(mutex_);
    return !OldCallInProgress(version);
  });
  const std::lock_guard lock(mutex_);
  --waiters_;
}

CAPVIDEOCALLBACK VideoStreamCallback::Current() {
  const std::lock_guard lock(mutex_);
  return callback_;
}

void VideoStreamCallback::Deliver(HWND window, VIDEOHDR* header) {
  CAPVIDEOCALLBACK callback = nullptr;
  {
    const std::lock_guard lock(mutex_);
    callback = callback_;
    if (callback == nullptr) return;
    calling_ = true;
    calling_version_ = version_;
  }
  callback(window, header);
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    calling_ = false;
    wake = waiters_ > 0;
  }
  if (wake) winsys::WakeSentMessageWaiters();
}

}  // namespace vfwsys
