#include "frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "sent_message_wait.h"
#include "vfw/capture_drivers.h"

namespace vfwsys {

// The process-wide clock every capture thread paces itself by.
class CaptureClock {
 public:
  static CaptureClock& Instance() {
    // Never destroyed: capture threads may still be pacing while the process exits.
    static auto* const clock = new CaptureClock();
    return *clock;
  }

  std::mutex mutex;
  // Capture threads wait here for their frame time, a tick or a stop.
  std::condition_variable changed;
  // Guarded by mutex.
  vfw::ClockMode mode = vfw::ClockMode::kRealTime;
  std::uint64_t tick = 0;
  std::vector<FramePacer*> pacers;
  // Threads inside AdvanceCaptureClock: only then need capture threads wake waiters.
  int advancing = 0;

  // With mutex held: whether every capture on the clock has answered `target`.
  bool AllAnswered(std::uint64_t target) const {
    return std::all_of(pacers.begin(), pacers.end(), [target](const FramePacer* pacer) {
      return pacer->answered_tick_ >= target;
    });
  }
};

namespace {

constexpr std::chrono::milliseconds kRecheckInterval{250};

// A rate nobody could mean would spin the capture thread or never let it deliver.
double UsableRate(double frames_per_second) {
  if (!std::isfinite(frames_per_second) || frames_per_second <= 0) return 30;
  return std::clamp(frames_per_second, 0.01, 1000.0);
}

}  // namespace

bool CaptureClockInLockStep() {
  auto& clock = CaptureClock::Instance();
  const std::lock_guard lock(clock.mutex);
  return clock.mode == vfw::ClockMode::kLockStep;
}

FramePacer::FramePacer(double frames_per_second)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / UsableRate(frames_per_second)))),
      period_ms_(1000.0 / UsableRate(frames_per_second)),
      start_(Clock::now()) {
  auto& clock = CaptureClock::Instance();
  const std::lock_guard lock(clock.mutex);
  answered_tick_ = clock.tick;
  clock.pacers.push_back(this);
}

FramePacer::~FramePacer() { Leave(); }

std::optional<FrameSlot> FramePacer::AwaitNextFrame() {
  auto& clock = CaptureClock::Instance();
  std::unique_lock lock(clock.mutex);
  for (;;) {
    if (stop_requested_) return std::nullopt;
    if (clock.mode == vfw::ClockMode::kLockStep) {
      // Should the clock go back to real time, pacing restarts from that moment.
      due_.reset();
      if (clock.tick > answered_tick_) {
        delivering_for_advance_ = true;
        const auto time = std::llround(static_cast<double>(frames_given_++) * period_ms_);
        return FrameSlot{static_cast<DWORD>(time), 0};
      }
      // Ticks and stops notify; the timeout only means a capture never rests on one
      // notification alone.
      clock.changed.wait_for(lock, kRecheckInterval);
      continue;
    }
    const auto now = Clock::now();
    if (!due_) due_ = now;
    if (now < *due_) {
      clock.changed.wait_until(lock, *due_);
      continue;
    }
    // Real-time frames answer no advance; keeping level with the clock means a later switch
    // to lock step waits for the next advance rather than delivering at once.
    answered_tick_ = clock.tick;
    delivering_for_advance_ = false;
    // The next frame time still ahead, skipping those already gone: no burst of stale frames.
    FrameSlot slot;
    *due_ += period_;
    while (*due_ <= now) {
      *due_ += period_;
      ++slot.skipped;
    }
    ++frames_given_;
    slot.time_ms = static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count());
    return slot;
  }
}

void FramePacer::FrameDelivered() {
  auto& clock = CaptureClock::Instance();
  bool wake = false;
  {
    const std::lock_guard lock(clock.mutex);
    if (!delivering_for_advance_) return;
    delivering_for_advance_ = false;
    ++answered_tick_;
    wake = clock.advancing > 0;
  }
  if (wake) winsys::WakeSentMessageWaiters();
}

void FramePacer::Leave() {
  auto& clock = CaptureClock::Instance();
  bool wake = false;
  {
    const std::lock_guard lock(clock.mutex);
    if (!joined_) return;
    joined_ = false;
    clock.pacers.erase(std::find(clock.pacers.begin(), clock.pacers.end(), this));
    wake = clock.advancing > 0;
  }
  if (wake) winsys::WakeSentMessageWaiters();
}

void FramePacer::RequestStop() {
  auto& clock = CaptureClock::Instance();
  {
    const std::lock_guard lock(clock.mutex);
    stop_requested_ = true;
  }
  clock.changed.notify_all();
}

}  // namespace vfwsys

namespace vfw {

void SetCaptureClock(ClockMode mode) {
  auto& clock = vfwsys::CaptureClock::Instance();
  {
    const std::lock_guard lock(clock.mutex);
    clock.mode = mode;
  }
  clock.changed.notify_all();
  // An advance in progress is over once the clock runs in real time.
  winsys::WakeSentMessageWaiters();
}

void AdvanceCaptureClock() {
  auto& clock = vfwsys::CaptureClock::Instance();
  std::uint64_t target = 0;
  {
    const std::lock_guard lock(clock.mutex);
    if (clock.mode != ClockMode::kLockStep) return;
    target = ++clock.tick;
    ++clock.advancing;
  }
  clock.changed.notify_all();
  struct Advancing {
    vfwsys::CaptureClock& clock;
    ~Advancing() {
      const std::lock_guard lock(clock.mutex);
      --clock.advancing;
    }
  } advancing{clock};
  // Handling sent messages while waiting keeps a capture thread that sends to this thread's
  // windows from deadlocking the advance.
  winsys::WaitHandlingSentMessages([&clock, target] {
    const std::lock_guard lock(clock.mutex);
    return clock.mode != ClockMode::kLockStep || clock.AllAnswered(target);
  });
}

}  // namespace vfw
