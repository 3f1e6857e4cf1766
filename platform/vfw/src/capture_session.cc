#include "capture_session.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "capture_driver_list.h"
#include "sent_message_wait.h"
#include "win/win_window.h"

namespace vfwsys {
namespace {

// Captures asked to stop or over whose end message has not been answered yet.
std::atomic<int>& EndingCaptures() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

CaptureSession::CaptureSession(const Setup& setup,
                               std::unique_ptr<recording::FrameRecorder> recorder)
    : setup_(setup), recorder_(std::move(recorder)), pacer_(setup.frames_per_second) {
  thread_ = std::thread([this] { Run(); });
}

CaptureSession::~CaptureSession() {
  RequestStop();
  Finish();
}

void CaptureSession::Finish() {
  winsys::WaitHandlingSentMessages([this] { return finished_.load(std::memory_order_acquire); });
  if (thread_.joinable()) thread_.join();
}

void CaptureSession::Run() {
  std::string error;
  const CaptureEnd end = Stream(&error);
  // Before the pacer lets go of a lock-step advance, so that the advance's caller finds the
  // capture counted.
  CountAsEnding();
  // Advances stop waiting for this capture before its window hears of the end, so an advance
  // never depends on the window thread handling messages.
  pacer_.Leave();
  // The file is whole before anyone hears that the capture is over.
  if (recorder_) recorder_->Finish();
  if (end == CaptureEnd::kDriverFailed) {
    RecordDriverError(setup_.driver->Describe() + ": " +
                      (error.empty() ? std::string("the capture failed") : error));
  }
  end_ = end;
  // Blocks until the window thread handles it; answers 0 at once if the window is gone or its
  // thread is exiting.
  SendMessageA(setup_.window, kCaptureEndedMessage, setup_.number, static_cast<LPARAM>(end));
  EndingCaptures().fetch_sub(1, std::memory_order_acq_rel);
  finished_.store(true, std::memory_order_release);
  winsys::WakeSentMessageWaiters();
}

CaptureEnd CaptureSession::Stream(std::string* error) {
  FrameBuffers& buffers = *setup_.buffers;
  const auto image_bytes = static_cast<DWORD>(setup_.format.ImageBytes());
  for (std::size_t next_buffer = 0;; next_buffer = (next_buffer + 1) % buffers.size()) {
    const std::optional<FrameSlot> slot = pacer_.AwaitNextFrame();
    if (!slot) return CaptureEnd::kStopped;
    std::vector<BYTE>& buffer = buffers[next_buffer];
    switch (setup_.driver->ReadFrame(buffer.data(), buffer.size(), error)) {
      case vfw::ReadResult::kFrame:
        break;
      case vfw::ReadResult::kEnded:
        return CaptureEnd::kSourceEnded;
      case vfw::ReadResult::kFailed:
        return CaptureEnd::kDriverFailed;
    }
    frames_dropped_.fetch_add(slot->skipped, std::memory_order_relaxed);
    frames_delivered_.fetch_add(1, std::memory_order_relaxed);
    latest_frame_time_.store(slot->time_ms, std::memory_order_relaxed);
    if (recorder_) {
      // In lock step the file must not depend on the disk's speed: the capture waits for room.
      recorder_->Offer(buffer.data(), image_bytes, slot->time_ms, CaptureClockInLockStep());
    }
    VIDEOHDR header{};
    header.lpData = buffer.data();
    header.dwBufferLength = static_cast<DWORD>(buffer.size());
    header.dwBytesUsed = image_bytes;
    header.dwTimeCaptured = slot->time_ms;
    header.dwFlags = VHDR_DONE | VHDR_KEYFRAME;
    setup_.callback->Deliver(setup_.window, &header);
    pacer_.FrameDelivered();
  }
}

void CaptureSession::CountAsEnding() {
  if (!counted_as_ending_.exchange(true, std::memory_order_acq_rel)) {
    EndingCaptures().fetch_add(1, std::memory_order_acq_rel);
  }
}

}  // namespace vfwsys

namespace vfw {

bool AwaitEndingCaptures(int limit_ms) {
  return winsys::WaitHandlingSentMessagesUntil(
      [] { return vfwsys::EndingCaptures().load(std::memory_order_acquire) == 0; },
      std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms < 0 ? 0 : limit_ms));
}

}  // namespace vfw
