// The recording side of one capture: the capture thread offers each delivered frame, a copy of
// it waits in a small queue, and a writer thread of its own puts it into the take's AVI file.
// The capture thread never waits for the disk: when the queue is full, because the disk is
// slower than the capture, the frame is left out of the file and counted as dropped (the file
// shows the frame before in its place), and the live video goes on. Private to the platform
// library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "recording/avi_writer.h"
#include "recording/capture_file.h"

namespace vfwsys::recording {

class FrameRecorder {
 public:
  // Frames a recording can have waiting for the disk: about a quarter of a second at 30 frames
  // a second, 10 MB at 640 x 480 x 32.
  static constexpr std::size_t kQueuedFrames = 8;

  struct Setup {
    std::shared_ptr<CaptureFile> file;
    AviSettings settings;
    std::size_t queued_frames = kQueuedFrames;
  };

  // Window thread: makes the queue and starts the writer thread, which creates the take's file
  // when the first frame arrives, so that a capture that delivers nothing leaves no file.
  // Throws std::bad_alloc or std::system_error when it cannot.
  explicit FrameRecorder(Setup setup);
  // Finishes, as Finish() does.
  ~FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Capture thread: queues a copy of the frame (`bytes` long, at least the format's
  // ImageBytes()) captured `time_ms` after the capture started. False when it was not taken:
  // the queue was full (counted as dropped) or the recording has ended. With
  // `wait_for_room` a full queue is waited for instead, for captures that must be reproducible.
  bool Offer(const std::uint8_t* frame, std::size_t bytes, std::uint32_t time_ms,
             bool wait_for_room = false);
  // Writes every queued frame, ends the file and waits for the writer thread. Safe twice.
  void Finish();

  // Any thread. False once the recording has ended: finished, or failed (the file could not be
  // created, the disk filled, a write failed), its file then being ended at once.
  bool writing() const { return writing_.load(std::memory_order_acquire); }
  std::uint32_t frames_dropped() const { return dropped_.load(std::memory_order_relaxed); }
  std::uint32_t frames_written() const { return written_.load(std::memory_order_relaxed); }

 private:
  struct Queued {
    std::size_t buffer;
    std::size_t bytes;
    std::uint32_t time_ms;
  };

  void Run();
  void WriteOne(const Queued& frame);
  void Fail(const std::string& error);

  const Setup setup_;
  std::vector<std::vector<std::uint8_t>> buffers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_.
  std::vector<std::size_t> free_;
  std::deque<Queued> ready_;
  bool finishing_ = false;

  std::atomic<bool> writing_{true};
  std::atomic<std::uint32_t> dropped_{0};
  std::atomic<std::uint32_t> written_{0};

  // The writer thread's own.
  std::unique_ptr<AviWriter> writer_;
  bool failed_ = false;
  std::uint32_t first_time_ms_ = 0;

  // Last, so that everything above exists before the thread starts.
  std::thread thread_;
};

}  // namespace vfwsys::recording
