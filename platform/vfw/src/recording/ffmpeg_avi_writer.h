// The AVI writer through FFmpeg's AVI muxer, as avi_writer.h describes it. Part of the
// platform's FFmpeg module; the platform reaches it through AviWriter::Open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drivers/media/ffmpeg_ptr.h"
#include "recording/avi_writer.h"
#include "recording/capture_file_sink.h"
#include "recording/mjpeg_encoder.h"

namespace vfwsys::recording {

class FfmpegAviWriter final : public AviWriter {
 public:
  // As AviWriter::Open.
  static std::unique_ptr<AviWriter> Open(const std::string& path, CreateMode mode,
                                         const AviSettings& settings, std::string* error,
                                         bool* already_exists);
  ~FfmpegAviWriter() override;

  WriteResult Write(const std::uint8_t* frame, std::size_t bytes, std::int64_t number,
                    std::string* error) override;
  bool Finish(std::string* error) override;
  void Discard() override;
  const std::string& path() const override { return path_; }
  std::int64_t frames_written() const override { return frames_written_; }

 private:
  FfmpegAviWriter() = default;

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
