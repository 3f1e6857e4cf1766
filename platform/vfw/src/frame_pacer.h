// One streaming capture's place on the capture clock (vfw::SetCaptureClock): when its capture
// thread may deliver the next frame, and what time that frame carries. Private to the platform
// library.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "win/win_types.h"

namespace vfwsys {

struct FrameSlot {
  // Milliseconds since the capture started, as the frame's VIDEOHDR reports them.
  DWORD time_ms = 0;
  // Frame times skipped since the last slot because the capture fell behind the real clock.
  DWORD skipped = 0;
};

// Any thread: whether the capture clock runs in lock step now.
bool CaptureClockInLockStep();

class FramePacer {
 public:
  // Joins the clock. Made on the window thread as the capture starts, so that whether a
  // capture takes part in a lock-step advance depends only on the order of the two calls,
  // never on how quickly its thread gets going: it delivers first on the advance after this.
  explicit FramePacer(double frames_per_second);
  // Leaves the clock, if the capture thread has not already.
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Capture thread: waits until the next frame is due; nothing once a stop is requested.
  std::optional<FrameSlot> AwaitNextFrame();
  // Capture thread: the frame of the slot last given has been through its callback, which
  // answers the lock-step advance it was delivered for.
  void FrameDelivered();
  // Capture thread, as its capture ends: advances no longer wait for it. Safe twice.
  void Leave();
  // Any thread: AwaitNextFrame answers nothing from now on, waking at once if it waits.
  void RequestStop();

 private:
  friend class CaptureClock;
  using Clock = std::chrono::steady_clock;

  const Clock::duration period_;
  const double period_ms_;
  const Clock::time_point start_;

  // Guarded by the capture clock's mutex.
  bool stop_requested_ = false;
  bool joined_ = true;
  // The lock-step advances this capture has answered, counted on the clock's tick scale.
  std::uint64_t answered_tick_ = 0;
  // Whether the slot last given answers an advance.
  bool delivering_for_advance_ = false;
  // Real time: when the next frame is due, once the capture paces itself by the real clock.
  std::optional<Clock::time_point> due_;
  std::uint64_t frames_given_ = 0;
};

}  // namespace vfwsys
