// One AVI file of a recording, written through FFmpeg's AVI muxer: a single video stream at the
// driver's frame rate, either the delivered DIB frames as they are (bottom-up rows padded to 4
// bytes, biHeight positive) or Motion JPEG. Past 1 GiB the muxer goes on in OpenDML form, so
// long recordings stay valid. Private to the platform library; one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drivers/media/ffmpeg_ptr.h"
#include "recording/capture_file_sink.h"
#include "recording/mjpeg_encoder.h"
#include "vfw/capture_drivers.h"

namespace vfwsys::recording {

struct AviSettings {
  vfw::FrameFormat format;
  double frames_per_second = 30;
  vfw::RecordingCompression compression;
};

class AviWriter {
 public:
  // Creates the file (as `mode` says) and writes its header. Null, with *error, when the file
  // cannot be created or the settings cannot be recorded; *already_exists as for the sink.
  static std::unique_ptr<AviWriter> Open(const std::string& path, CreateMode mode,
                                         const AviSettings& settings, std::string* error,
                                         bool* already_exists = nullptr);
  // Ends the file if Finish() has not.
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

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
  WriteResult Write(const std::uint8_t* frame, std::size_t bytes, std::int64_t number,
                    std::string* error);
  // Writes the index and the final header. False, with *error, when the file could only be
  // left without them (after a failed write): it is still readable up to its last frame.
  bool Finish(std::string* error);

  // Ends the file without its index and removes it: for a take that holds no frame.
  void Discard();

  const std::string& path() const { return path_; }
  std::int64_t frames_written() const { return frames_written_; }

 private:
  AviWriter() = default;

  std::string path_;
  AviSettings settings_;
  std::unique_ptr<CaptureFileSink> sink_;
  AVFormatContext* muxer_ = nullptr;
  AVStream* stream_ = nullptr;
  std::unique_ptr<MjpegEncoder> encoder_;
  vfw::media::PacketPtr packet_;
  std::int64_t frames_written_ = 0;
  std::int64_t last_number_ = -1;
  // Set once a write has failed: the muxer's own record of the file no longer matches it.
  bool broken_ = false;
  bool finished_ = false;
};

}  // namespace vfwsys::recording
