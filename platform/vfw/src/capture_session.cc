#include "capture_session.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <utility>

#include "capture_driver_list.h"
#include "sent_message_wait.h"
#include "win/win_window.h"

namespace vfwsys {
namespace {

// Capture threads abandoned and not over yet.
struct AbandonedThreads {
  std::mutex mutex;
  std::condition_variable ended;
  // Guarded by mutex.
  int running = 0;

  static AbandonedThreads& Instance() {
    // Never destroyed: an abandoned thread may end after the process has begun exiting.
    static auto* const threads = new AbandonedThreads();
    return *threads;
  }
};

using Clock = std::chrono::steady_clock;

// Captures asked to stop, or whose stream is over, that have not yet told their window so;
// abandoned captures are not among them.
std::atomic<int>& EndingCaptures() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

struct CaptureSession::State {
  State(Setup s, std::unique_ptr<recording::FrameRecorder> r)
      : setup(std::move(s)),
        description(setup.driver->Describe()),
        recorder(std::move(r)),
        pacer(setup.frames_per_second) {}

  // Read-only but for the bytes of the frame buffers, which the capture thread alone writes.
  Setup setup;
  // Taken on the window thread before the capture thread starts: the driver is not asked
  // anything while it reads.
  const std::string description;
  const std::unique_ptr<recording::FrameRecorder> recorder;
  FramePacer pacer;
  // Written by the capture thread, read by the window thread.
  std::atomic<DWORD> frames_delivered{0};
  std::atomic<DWORD> frames_dropped{0};
  std::atomic<DWORD> latest_frame_time{0};
  // Written by the capture thread before it sets finished.
  CaptureEnd end = CaptureEnd::kStopped;
  std::atomic<bool> finished{false};
  // When the capture has to be over by, in Clock ticks since its epoch; 0 until a stop is
  // requested or the capture is waited for.
  std::atomic<Clock::rep> stop_deadline{0};
  // Whether this capture is counted among EndingCaptures(): not yet, now, or no longer (then
  // never again).
  enum EndingCount { kNotCounted, kCounted, kUncounted };
  std::atomic<int> ending_count{kNotCounted};

  void CountAsEnding() {
    int expected = kNotCounted;
    if (ending_count.compare_exchange_strong(expected, kCounted, std::memory_order_acq_rel)) {
      EndingCaptures().fetch_add(1, std::memory_order_acq_rel);
    }
  }
  void UncountAsEnding() {
    if (ending_count.exchange(kUncounted, std::memory_order_acq_rel) == kCounted) {
      EndingCaptures().fetch_sub(1, std::memory_order_acq_rel);
    }
  }

  // Guards abandoned, and finished as the capture thread sets it, so that a thread is either
  // joined or counted as abandoned, never both nor neither.
  std::mutex end_mutex;
  bool abandoned = false;
  // Set once abandoned, so that the capture thread stops sending to its window.
  std::atomic<bool> abandoned_flag{false};
  // The driver, handed over when the thread is abandoned; the thread frees it as it ends.
  // Guarded by end_mutex.
  std::unique_ptr<vfw::CaptureDriver> owned_driver;

  Clock::time_point StopDeadline() {
    Clock::rep none = 0;
    const Clock::rep proposed = (Clock::now() + kCaptureStopLimit).time_since_epoch().count();
    stop_deadline.compare_exchange_strong(none, proposed);
    return Clock::time_point(Clock::duration(stop_deadline.load()));
  }
};

CaptureSession::CaptureSession(Setup setup, std::unique_ptr<recording::FrameRecorder> recorder)
    : state_(std::make_shared<State>(std::move(setup), std::move(recorder))) {
  thread_ = std::thread([state = state_]() mutable {
    Run(state);
    bool abandoned = false;
    std::unique_ptr<vfw::CaptureDriver> driver;
    {
      const std::lock_guard lock(state->end_mutex);
      abandoned = state->abandoned;
      driver = std::move(state->owned_driver);
    }
    // An abandoned thread frees what it was left as it ends, whoever still holds the state.
    if (abandoned) FrameBuffers().swap(state->setup.buffers);
    driver.reset();
    state.reset();
    if (abandoned) {
      auto& threads = AbandonedThreads::Instance();
      {
        const std::lock_guard lock(threads.mutex);
        --threads.running;
      }
      threads.ended.notify_all();
    }
  });
}

CaptureSession::~CaptureSession() {
  RequestStop();
  if (!Finish()) {
    // The window hands its driver over before it lets a session go; nothing more to give.
    std::unique_ptr<vfw::CaptureDriver> none;
    Abandon(none);
  }
}

void CaptureSession::RequestStop() {
  state_->CountAsEnding();
  state_->StopDeadline();
  state_->pacer.RequestStop();
}

bool CaptureSession::Finish() {
  if (abandoned_) return false;
  if (!thread_.joinable()) return true;
  const Clock::time_point deadline = state_->StopDeadline();
  winsys::WaitHandlingSentMessagesUntil(
      [this] { return abandoned_ || state_->finished.load(std::memory_order_acquire); }, deadline);
  // A handler nested in the wait may have joined or abandoned the thread meanwhile.
  if (abandoned_) return false;
  if (!state_->finished.load(std::memory_order_acquire)) return false;
  if (thread_.joinable()) thread_.join();
  return true;
}

void CaptureSession::Abandon(std::unique_ptr<vfw::CaptureDriver>& driver) {
  if (abandoned_ || !thread_.joinable()) return;
  {
    const std::lock_guard lock(state_->end_mutex);
    if (!state_->finished.load(std::memory_order_acquire)) {
      state_->abandoned = true;
      if (driver.get() == state_->setup.driver) state_->owned_driver = std::move(driver);
      state_->abandoned_flag.store(true, std::memory_order_release);
      auto& threads = AbandonedThreads::Instance();
      const std::lock_guard count_lock(threads.mutex);
      ++threads.running;
    }
  }
  if (!state_->abandoned) {
    // It ended just now after all.
    thread_.join();
    return;
  }
  abandoned_ = true;
  state_->pacer.RequestStop();
  // Advances no longer wait for this capture, and its callback is never called again (a call
  // in progress is waited for).
  state_->pacer.Leave();
  state_->setup.callback->Set(nullptr);
  // Nobody waits for the end of a capture that will never tell its window.
  state_->UncountAsEnding();
  thread_.detach();
  const std::string message =
      state_->description + ": stopped answering; the capture was abandoned";
  std::fprintf(stderr, "%s\n", message.c_str());
  RecordDriverError(message);
}

std::uint64_t CaptureSession::number() const { return state_->setup.number; }

DWORD CaptureSession::FramesDelivered() const {
  return state_->frames_delivered.load(std::memory_order_relaxed);
}

DWORD CaptureSession::LatestFrameTime() const {
  return state_->latest_frame_time.load(std::memory_order_relaxed);
}

CaptureEnd CaptureSession::end() const { return state_->end; }

DWORD CaptureSession::FramesDropped() const {
  return state_->frames_dropped.load(std::memory_order_relaxed) +
         (state_->recorder ? state_->recorder->frames_dropped() : 0);
}

bool CaptureSession::Recording() const { return state_->recorder && state_->recorder->writing(); }

void CaptureSession::Run(const std::shared_ptr<State>& state) {
  std::string error;
  const CaptureEnd end = Stream(*state, &error);
  // Before the pacer lets go of a lock-step advance, so that the advance's caller finds the
  // capture counted.
  state->CountAsEnding();
  // Advances stop waiting for this capture before its window hears of the end, so an advance
  // never depends on the window thread handling messages.
  state->pacer.Leave();
  // The file is whole before anyone hears that the capture is over.
  if (state->recorder) state->recorder->Finish();
  if (end == CaptureEnd::kDriverFailed) {
    RecordDriverError(state->description + ": " +
                      (error.empty() ? std::string("the capture failed") : error));
  }
  state->end = end;
  // Blocks until the window thread handles it; answers 0 at once if the window is gone or its
  // thread is exiting. An abandoned capture's window has stopped listening for it.
  if (!state->abandoned_flag.load(std::memory_order_acquire)) {
    SendMessageA(state->setup.window, kCaptureEndedMessage, state->setup.number,
                 static_cast<LPARAM>(end));
  }
  {
    const std::lock_guard lock(state->end_mutex);
    state->finished.store(true, std::memory_order_release);
  }
  state->UncountAsEnding();
  winsys::WakeSentMessageWaiters();
}

CaptureEnd CaptureSession::Stream(State& state, std::string* error) {
  FrameBuffers& buffers = state.setup.buffers;
  const auto image_bytes = static_cast<DWORD>(state.setup.format.ImageBytes());
  for (std::size_t next_buffer = 0;; next_buffer = (next_buffer + 1) % buffers.size()) {
    const std::optional<FrameSlot> slot = state.pacer.AwaitNextFrame();
    if (!slot) return CaptureEnd::kStopped;
    BYTE* frame = buffers[next_buffer].data();
    const std::size_t frame_bytes = buffers[next_buffer].size();
    switch (state.setup.driver->ReadFrame(frame, frame_bytes, error)) {
      case vfw::ReadResult::kFrame:
        break;
      case vfw::ReadResult::kEnded:
        return CaptureEnd::kSourceEnded;
      case vfw::ReadResult::kFailed:
        return CaptureEnd::kDriverFailed;
    }
    state.frames_dropped.fetch_add(slot->skipped, std::memory_order_relaxed);
    state.frames_delivered.fetch_add(1, std::memory_order_relaxed);
    state.latest_frame_time.store(slot->time_ms, std::memory_order_relaxed);
    if (state.recorder) {
      // In lock step the file must not depend on the disk's speed: the capture waits for room.
      state.recorder->Offer(frame, image_bytes, slot->time_ms, CaptureClockInLockStep());
    }
    VIDEOHDR header{};
    header.lpData = frame;
    header.dwBufferLength = static_cast<DWORD>(frame_bytes);
    header.dwBytesUsed = image_bytes;
    header.dwTimeCaptured = slot->time_ms;
    header.dwFlags = VHDR_DONE | VHDR_KEYFRAME;
    state.setup.callback->Deliver(state.setup.window, &header);
    state.pacer.FrameDelivered();
  }
}

}  // namespace vfwsys

namespace vfw {

bool AwaitEndingCaptures(int limit_ms) {
  return winsys::WaitHandlingSentMessagesUntil(
      [] { return vfwsys::EndingCaptures().load(std::memory_order_acquire) == 0; },
      std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms < 0 ? 0 : limit_ms));
}

int AbandonedCaptures() {
  auto& threads = vfwsys::AbandonedThreads::Instance();
  const std::lock_guard lock(threads.mutex);
  return threads.running;
}

bool WaitForAbandonedCaptures(std::chrono::milliseconds limit) {
  auto& threads = vfwsys::AbandonedThreads::Instance();
  std::unique_lock lock(threads.mutex);
  return threads.ended.wait_for(lock, limit, [&] { return threads.running == 0; });
}

}  // namespace vfw
