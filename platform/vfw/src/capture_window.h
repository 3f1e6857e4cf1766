// The state behind one capture window, reached through the window's user data. It belongs to
// the window's thread: every member function runs there, inside the window procedure; other
// threads reach it only by sending messages. Private to the platform library.
#pragma once

#include <cstdint>
#include <memory>

#include "capture_end.h"
#include "capture_session.h"
#include "recording/capture_file.h"
#include "vfw/capture_drivers.h"
#include "vfw/vfw_capture.h"
#include "video_stream_callback.h"

namespace vfwsys {

class CaptureWindow {
 public:
  explicit CaptureWindow(HWND hwnd);
  ~CaptureWindow();
  CaptureWindow(const CaptureWindow&) = delete;
  CaptureWindow& operator=(const CaptureWindow&) = delete;

  // Answers every message but WM_CREATE and WM_DESTROY.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // WM_DESTROY: stops the capture, waiting for its thread (abandoning it, with the driver,
  // when it does not end in time), and disconnects the driver. From then on the window refuses
  // everything. Safe twice.
  void Shutdown();

  // Handlers may be nested (a handler that waits handles the messages sent meanwhile, and a
  // dialog responder may destroy the window), so the procedure deletes the object only when
  // the outermost handler has returned. Each answers whether to delete now.
  void EnterHandler() { ++handler_depth_; }
  bool LeaveHandler() { return --handler_depth_ == 0 && released_; }
  // WM_DESTROY is over: the object goes once no handler of it runs.
  void Release() { released_ = true; }

 private:
  // Counts the window as busy while it waits, so that nested handlers refuse to change what
  // the waiting one is working on.
  class BusyScope {
   public:
    explicit BusyScope(CaptureWindow& window) : window_(window) { ++window_.busy_; }
    ~BusyScope() { --window_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    CaptureWindow& window_;
  };

  // Whether the driver or the frame buffers may be changed now; finishes a capture that has
  // ended but whose thread has not been joined yet. False while busy, shutting down, capturing
  // or, with `need_driver`, without a driver.
  bool ReadyToReconfigure(bool need_driver);
  // Stops a running capture and waits for its thread to be over; one that does not end within
  // kCaptureStopLimit is abandoned, taking the driver with it.
  void StopCapture();
  void DisconnectDriver();

  LRESULT ConnectDriver(WPARAM index);
  LRESULT GetVideoFormat(WPARAM size, LPARAM block) const;
  LRESULT SetVideoFormat(WPARAM size, LPARAM block);
  // Asks the driver for `wanted`; the window's format becomes what the driver then reports.
  bool Negotiate(vfw::FrameFormat wanted);
  LRESULT GetSequenceSetup(WPARAM size, LPARAM block) const;
  LRESULT SetSequenceSetup(WPARAM size, LPARAM block);
  // Starts a capture, into the capture file with `to_file`.
  LRESULT StartStreaming(bool to_file);
  // The recorder for a capture into the capture file, or null (with the reason recorded) when
  // the file cannot be written: the capture then streams without it.
  std::unique_ptr<recording::FrameRecorder> MakeRecorder();
  LRESULT SetCaptureFile(LPARAM path);
  LRESULT GetStatus(WPARAM size, LPARAM block) const;
  LRESULT CaptureEnded(WPARAM number, LPARAM end);
  // Asks the host's responder, counting the window as busy meanwhile.
  bool AskResponder(vfw::DialogRequest& request);
  LRESULT FormatDialog();
  LRESULT SourceDialog();
  LRESULT CompressionDialog();
  LRESULT PlainDialog(vfw::DialogKind kind);

  const HWND hwnd_;
  std::unique_ptr<vfw::CaptureDriver> driver_;
  // The driver's format, kept so that no message reads the driver while a capture runs.
  vfw::FrameFormat format_;
  double frames_per_second_ = 0;
  // The input last chosen through the source dialog.
  std::size_t input_ = 0;
  CAPTUREPARMS parameters_{};
  bool scale_ = false;
  bool overlay_ = false;
  bool preview_ = false;
  UINT preview_rate_ms_ = 0;
  // Kept for the messages that set them; this window has no frame or yield events to call
  // them for.
  LPARAM frame_callback_ = 0;
  LPARAM yield_callback_ = 0;
  // Shared with the running capture. A capture that is abandoned keeps the one it had, cut off,
  // and the window goes on with a fresh one.
  std::shared_ptr<VideoStreamCallback> video_stream_;
  // The file named last by WM_CAP_FILE_SET_CAPTURE_FILEA, shared with the recording writing it.
  std::shared_ptr<recording::CaptureFile> capture_file_;
  vfw::RecordingCompression compression_;

  // The running or latest capture, kept until the next starts or the window goes.
  std::unique_ptr<CaptureSession> session_;
  std::uint64_t captures_started_ = 0;
  // Set when a capture starts; cleared only by its end message, or when its thread is joined.
  bool capturing_now_ = false;
  DWORD capture_return_ = 0;

  int busy_ = 0;
  bool shutting_down_ = false;
  int handler_depth_ = 0;
  bool released_ = false;
};

}  // namespace vfwsys
