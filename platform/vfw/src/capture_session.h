// One capture: the thread that reads frames from the driver into the window's frame buffers
// and hands each to the video-stream callback, until it is asked to stop or the driver ends or
// fails. Private to the platform library.
//
// The window thread makes the session, may ask it to stop, and finishes it; the capture thread
// is the only one to touch the driver and the frame buffers until Finish() has returned.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capture_end.h"
#include "frame_pacer.h"
#include "recording/frame_recorder.h"
#include "vfw/capture_drivers.h"
#include "video_stream_callback.h"

namespace vfwsys {

using FrameBuffers = std::vector<std::vector<BYTE>>;

class CaptureSession {
 public:
  struct Setup {
    HWND window = 0;
    // Tells this capture's end message from an earlier capture's.
    std::uint64_t number = 0;
    vfw::CaptureDriver* driver = nullptr;
    // The driver's current format; every buffer holds at least its ImageBytes().
    vfw::FrameFormat format;
    double frames_per_second = 0;
    FrameBuffers* buffers = nullptr;
    VideoStreamCallback* callback = nullptr;
  };

  // Window thread: starts the capture thread, which also offers every frame to `recorder`, if
  // there is one, and finishes the recording's file before the capture's end is announced.
  // Throws std::system_error when it cannot.
  explicit CaptureSession(const Setup& setup,
                          std::unique_ptr<recording::FrameRecorder> recorder = nullptr);
  // Stops and finishes the capture, as Finish() does.
  ~CaptureSession();
  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

  std::uint64_t number() const { return setup_.number; }

  // Any thread; returns at once.
  void RequestStop() {
    CountAsEnding();
    pacer_.RequestStop();
  }

  // Window thread: waits for the capture thread to be over, handling the messages sent to this
  // thread meanwhile (the capture thread's end message among them), then joins it. Safe twice,
  // and from a handler nested in another Finish() of the same session.
  void Finish();

  // Readable from any thread while the capture runs.
  DWORD FramesDelivered() const { return frames_delivered_.load(std::memory_order_relaxed); }
  // Frame times skipped because the capture fell behind, and frames the recording had to
  // leave out of its file.
  DWORD FramesDropped() const {
    return frames_dropped_.load(std::memory_order_relaxed) +
           (recorder_ ? recorder_->frames_dropped() : 0);
  }
  // Whether the capture still writes its recording's file.
  bool Recording() const { return recorder_ && recorder_->writing(); }
  DWORD LatestFrameTime() const { return latest_frame_time_.load(std::memory_order_relaxed); }
  // Why the capture ended; meaningful once Finish() has returned.
  CaptureEnd end() const { return end_; }

 private:
  void Run();
  CaptureEnd Stream(std::string* error);
  // Counts this capture, once, among those AwaitEndingCaptures waits for.
  void CountAsEnding();

  const Setup setup_;
  const std::unique_ptr<recording::FrameRecorder> recorder_;
  FramePacer pacer_;
  // Written by the capture thread, read by the window thread.
  std::atomic<DWORD> frames_delivered_{0};
  std::atomic<DWORD> frames_dropped_{0};
  std::atomic<DWORD> latest_frame_time_{0};
  // Written by the capture thread before it sets finished_.
  CaptureEnd end_ = CaptureEnd::kStopped;
  std::atomic<bool> finished_{false};
  std::atomic<bool> counted_as_ending_{false};
  // Last, so that everything above exists before the thread starts.
  std::thread thread_;
};

}  // namespace vfwsys
