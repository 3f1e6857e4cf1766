// The capture drivers behind capture windows, and what the host sets up for them: the list a
// window connects to by index, the capture clock, and the answers to the settings dialogs.
// Xtras never include this header; they speak to drivers only through capture-window messages.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/win_types.h"

#define VELANTOR_VFW_API __attribute__((visibility("default")))

namespace vfw {

// A frame format as the capture window's format block describes it. Uncompressed frames
// (compression 0) are bottom-up rows of width * bitCount / 8 bytes rounded up to a multiple of
// 4, blue-green-red (and a fourth byte at 32 bits).
struct VELANTOR_VFW_API FrameFormat {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitCount = 24;
  std::uint32_t compression = 0;

  std::int32_t RowBytes() const;
  std::int32_t ImageBytes() const;
  bool operator==(const FrameFormat&) const = default;
};

enum class ReadResult { kFrame, kEnded, kFailed };

// A source of frames. The capture window calls Connect, Disconnect, CurrentFormat and Negotiate
// on its own thread and ReadFrame on its capture thread, never two at once: it stops the
// capture thread before it renegotiates or disconnects.
class VELANTOR_VFW_API CaptureDriver {
 public:
  virtual ~CaptureDriver();

  // What the driver reads from, for messages: "synthetic camera", "media: clip.mp4".
  virtual std::string Describe() const = 0;
  // Opens the source; false with *error saying why (naming the source) when it cannot.
  virtual bool Connect(std::string* error) = 0;
  virtual void Disconnect() = 0;
  virtual FrameFormat CurrentFormat() const = 0;
  // Asks for a format. A driver accepts it as asked, adjusts it (*format then holds what it
  // will deliver) and answers true, or refuses it, leaving *format as asked, and answers false.
  virtual bool Negotiate(FrameFormat* format) = 0;
  virtual double FramesPerSecond() const = 0;
  // Writes the next frame of CurrentFormat() into frame (`bytes` long, at least
  // CurrentFormat().ImageBytes()). kEnded when the source has no more frames, kFailed with
  // *error when it broke.
  virtual ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) = 0;
  // The source dialog: the inputs or scenes this driver offers, and choosing one. A driver with
  // a single input answers one name.
  virtual std::vector<std::string> Inputs() const;
  virtual bool ChooseInput(std::size_t index);
};

using CaptureDriverFactory = std::function<std::unique_ptr<CaptureDriver>()>;

// The drivers capture windows connect to: WM_CAP_DRIVER_CONNECT with index i makes a driver
// from factory i, on the window's thread. Until the host sets a list, index 0 is the synthetic
// camera (seed 1); an empty list leaves no driver at all. Any thread.
VELANTOR_VFW_API void SetCaptureDrivers(std::vector<CaptureDriverFactory> drivers);

// What went wrong in a capture, told to the host once, as it happens, on the thread that met it
// (a window's thread, a capture thread or a recording's writer thread), outside every lock.
// kDriver: a WM_CAP_DRIVER_CONNECT answered 0 (no driver at that index, a factory that made
// none, a driver whose Connect failed), a capture could not start, or its driver broke or was
// abandoned. kRecording: a recording could not write its file (the capture file could not be
// created, the disk or the process's file-size limit had no room for the next frame, or a write
// failed). The reason names what failed: the source, or the file's path.
struct CaptureProblem {
  enum class Kind { kDriver, kRecording };
  Kind kind = Kind::kDriver;
  std::string reason;
};
using CaptureProblemListener = std::function<void(const CaptureProblem& problem)>;
// The one listener told of every capture problem; null (the default) leaves them untold. A
// listener must not set the listener. Any thread.
VELANTOR_VFW_API void SetCaptureProblemListener(CaptureProblemListener listener);

// Fault injection, for tests: the nth operation of `kind` from now on (1: the next one) fails
// once, as the system would fail it, with the errno `code` (ENOSPC, EIO, ...); nth 0 switches
// the kind off. Any thread.
enum class Fault {
  // A write of a recording's file.
  kRecordingWrite,
  // Setting aside disk room ahead of a recording's next frame (ENOSPC: the disk is full).
  kRecordingRoom,
  // A read of a media source's next packet.
  kMediaRead,
};
VELANTOR_VFW_API void InjectFault(Fault kind, int nth, int code);

// A capture whose driver does not come back from its read within a few seconds of being asked
// to stop is abandoned when its window closes or connects again: its thread runs on by itself,
// delivers nothing more, and frees its driver and buffers when the read at last returns.
// AbandonedCaptures() counts those threads still running; WaitForAbandonedCaptures waits up to
// `limit` for them all to end and answers whether they have. Any thread.
VELANTOR_VFW_API int AbandonedCaptures();
VELANTOR_VFW_API bool WaitForAbandonedCaptures(std::chrono::milliseconds limit);

// CAPSTATUS::dwReturn after a capture whose driver failed; 0 when the capture was asked to end
// or its source ran out of frames.
inline constexpr DWORD kCaptureReturnDriverFailed = 1;

// The synthetic camera: a deterministic picture of a textured static background, a red ball
// (230, 20, 20) bouncing around and a dark figure walking across, 30 frames per second. Frame n
// is a pure function of the seed, n (counted from Connect), the scene and the format. Its
// inputs are the scenes "ball and figure", "ball only" and "empty background".
struct SyntheticCameraOptions {
  std::uint32_t seed = 1;
  enum class Formats {
    // Uncompressed 24-bit (the default, 320 x 240) or 32-bit (fourth byte 255), any size from
    // 1 x 1 to 640 x 480.
    kRgb24And32,
    // Test variant: only 16-bit (5-5-5, red in the high bits) frames; 24 and 32 are refused.
    kRgb16Only,
    // Test variant: like kRgb24And32, but every accepted size is adjusted down to a multiple of
    // 16 (at least 16), so a negotiated format differs from the one asked for.
    kSizesInStepsOf16,
  };
  Formats formats = Formats::kRgb24And32;
};
VELANTOR_VFW_API std::unique_ptr<CaptureDriver> MakeSyntheticCamera(
    const SyntheticCameraOptions& options = {});

// Real time (the default): drivers deliver at their frame rate, paced by a steady clock; a
// capture that falls behind skips the frame times it missed (counted as dropped) instead of
// catching up with a burst. Lock step: a streaming capture delivers one frame each time the
// host advances the clock, so runs are reproducible; its frames are stamped k frame periods
// after the capture started (k = 0, 1, ...), whatever the wall clock says, and a recording
// waits for its writer instead of leaving frames out of the file. Any thread; captures
// waiting for their next frame follow a change at once.
enum class ClockMode { kRealTime, kLockStep };
VELANTOR_VFW_API void SetCaptureClock(ClockMode mode);
// Lock step: lets every streaming capture deliver exactly one next frame and returns once each
// has returned from its video-stream callback for it, or has ended (a capture whose driver
// reports the end counts as answered at once; the window learns of the end when its thread
// next handles sent messages). A capture started before the call delivers on it, and one
// started while it runs, or later, delivers on the next call: advances are never banked. Real
// time: returns at once. Host thread; handles the messages capture threads send meanwhile.
VELANTOR_VFW_API void AdvanceCaptureClock();

// Handles the messages capture threads send until every capture that has been asked to stop,
// or whose source ended or driver failed, has told its window so, or until `limit_ms` pass;
// answers whether they all had. A capture ends on its own thread, so without this a window
// stopped during one lock-step frame may or may not know it by the next, depending on the
// machine's speed. Host thread, owning the capture windows.
VELANTOR_VFW_API bool AwaitEndingCaptures(int limit_ms);

// The settings dialogs. The responder answers on the window's thread, synchronously inside the
// dialog message; false means cancelled. The window refuses the format and source dialogs
// while a capture runs, without asking.
enum class DialogKind { kVideoFormat, kVideoSource, kVideoDisplay, kVideoCompression };

// How a recording stores its frames: uncompressed DIB rows (bottom-up, as delivered) or Motion
// JPEG at `quality` from 1 (smallest) to 100 (best); a quality outside that range is clamped.
struct RecordingCompression {
  enum class Codec { kDib, kMjpeg };
  Codec codec = Codec::kDib;
  int quality = 75;
  bool operator==(const RecordingCompression&) const = default;
};

struct DialogRequest {
  DialogKind kind;
  // kVideoFormat: the current format, to be changed to the one wanted.
  FrameFormat format;
  // kVideoSource: the driver's inputs, and the one to choose.
  std::vector<std::string> inputs;
  std::size_t input = 0;
  // kVideoCompression: the current choice, to be changed to the one wanted. It applies from
  // the next recording on.
  RecordingCompression compression{};
};
using DialogResponder = std::function<bool(DialogRequest& request)>;
// Null restores the headless default: every dialog cancelled, nothing changed.
VELANTOR_VFW_API void SetDialogResponder(DialogResponder responder);

}  // namespace vfw
