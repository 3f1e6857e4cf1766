// One capture: the thread that reads frames from the driver into the session's frame buffers
// and hands each to the video-stream callback, until it is asked to stop or the driver ends or
// fails. Private to the platform library.
//
// The window thread makes the session, may ask it to stop, and finishes it; the capture thread
// is the only one to touch the driver and the frame buffers until Finish() has answered true.
// A capture thread that does not end in time (a driver stuck in its read) is abandoned: it runs
// on by itself, owning everything it still uses, and delivers nothing more.
#pragma once

#include <atomic>
#include <chrono>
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

// How long a capture asked to stop has to end before its window gives up on it: the Xtra's
// capture-end wait and the window's own close share this time, so a stuck driver holds up a
// close for this long in all.
inline constexpr std::chrono::milliseconds kCaptureStopLimit{3000};

class CaptureSession {
 public:
  struct Setup {
    HWND window = 0;
    // Tells this capture's end message from an earlier capture's.
    std::uint64_t number = 0;
    // Owned by the window until the session is abandoned.
    vfw::CaptureDriver* driver = nullptr;
    // The driver's current format; every buffer holds at least its ImageBytes().
    vfw::FrameFormat format;
    double frames_per_second = 0;
    // The frame buffers, owned by the session.
    FrameBuffers buffers;
    std::shared_ptr<VideoStreamCallback> callback;
  };

  // Window thread: starts the capture thread, which also offers every frame to `recorder`, if
  // there is one, and finishes the recording's file before the capture's end is announced.
  // Throws std::system_error when it cannot.
  explicit CaptureSession(Setup setup,
                          std::unique_ptr<recording::FrameRecorder> recorder = nullptr);
  // Stops and finishes the capture as Finish() does, abandoning it (keeping the driver the
  // window still owns usable only if it was handed over by Abandon) when it does not end.
  ~CaptureSession();
  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

  std::uint64_t number() const;

  // Any thread; returns at once. The first request starts the kCaptureStopLimit the capture
  // has to end.
  void RequestStop();

  // Window thread: waits for the capture thread to be over, handling the messages sent to this
  // thread meanwhile (the capture thread's end message among them), then joins it. Gives up
  // kCaptureStopLimit after the first stop request (or after this call, without one) and
  // answers false: the thread still runs. Safe twice, and from a handler nested in another
  // Finish() of the same session; answers false at once once abandoned.
  bool Finish();

  // Window thread, when Finish() answered false: leaves the capture thread to run on by
  // itself. It takes over `driver` when that is the driver it reads from (the caller must not
  // free that driver otherwise), owns the frame buffers, and frees both when it ends; it never
  // calls the video-stream callback again and holds up no lock-step advance. Says so on
  // standard error, naming the driver. A thread that has ended meanwhile is joined instead,
  // and `driver` stays with the caller. Safe twice.
  void Abandon(std::unique_ptr<vfw::CaptureDriver>& driver);
  bool abandoned() const { return abandoned_; }

  // Readable from any thread while the capture runs.
  DWORD FramesDelivered() const;
  // Frame times skipped because the capture fell behind, and frames the recording had to
  // leave out of its file.
  DWORD FramesDropped() const;
  // Whether the capture still writes its recording's file.
  bool Recording() const;
  DWORD LatestFrameTime() const;
  // Why the capture ended; meaningful once Finish() has answered true.
  CaptureEnd end() const;

 private:
  // Everything the capture thread uses, shared by the thread and the session, so that it
  // outlives the session when the thread is abandoned.
  struct State;
  static void Run(const std::shared_ptr<State>& state);
  static CaptureEnd Stream(State& state, std::string* error);

  const std::shared_ptr<State> state_;
  bool abandoned_ = false;
  // Last, so that everything above exists before the thread starts.
  std::thread thread_;
};

}  // namespace vfwsys
