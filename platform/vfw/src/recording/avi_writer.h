// One AVI file of a recording: a single video stream at the driver's frame rate, either the
// delivered DIB frames as they are (bottom-up rows padded to 4 bytes, biHeight positive) or
// Motion JPEG. Past 1 GiB the file goes on in OpenDML form, so long recordings stay valid. The
// writing itself is FFmpeg's AVI muxer, which lives in the platform's FFmpeg module
// (ffmpeg_module.h): Open loads that module the first time a recording needs it, so a process
// that never records never maps FFmpeg. Private to the platform library; one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "vfw/capture_drivers.h"

namespace vfwsys::recording {

enum class CreateMode {
  // Creates the file or replaces the one there.
  kReplace,
  // Creates the file only if nothing is at the path yet.
  kNew,
};

struct AviSettings {
  vfw::FrameFormat format;
  double frames_per_second = 30;
  vfw::RecordingCompression compression;
};

class AviWriter {
 public:
  // Creates the file (as `mode` says) and writes its header. Null, with *error, when the file
  // cannot be created, the settings cannot be recorded or the FFmpeg module cannot be loaded.
  // With kNew an existing file counts as failure, *already_exists then being set.
  static std::unique_ptr<AviWriter> Open(const std::string& path, CreateMode mode,
                                         const AviSettings& settings, std::string* error,
                                         bool* already_exists = nullptr);
  // Ends the file if Finish() has not.
  virtual ~AviWriter() = default;

  enum class WriteResult {
    kWritten,
    // No room for this frame and the file's ending: nothing of it was written.
    kNoRoom,
    // The frame could not be written; the file has been cut back to the frame before.
    kFailed,
  };
  // Writes frame `number` (frame times counted from 0 at the driver's rate; each larger than
  // the last written) from `bytes` bytes of the format's ImageBytes(). Frame times skipped
  // between two frames are written as empty frames, as the muxer does, so that the file keeps
  // time with the capture.
  virtual WriteResult Write(const std::uint8_t* frame, std::size_t bytes, std::int64_t number,
                            std::string* error) = 0;
  // Writes the index and the final header. False, with *error, when the file could only be
  // left without them (after a failed write): it is still readable up to its last frame.
  virtual bool Finish(std::string* error) = 0;

  // Ends the file without its index and removes it: for a take that holds no frame.
  virtual void Discard() = 0;

  virtual const std::string& path() const = 0;
  virtual std::int64_t frames_written() const = 0;

 protected:
  AviWriter() = default;
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;
};

}  // namespace vfwsys::recording
