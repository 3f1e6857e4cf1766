// The capture file under the AVI muxer: an FFmpeg output over a file descriptor of our own, so
// that the recording decides how the file is created, keeps room on the disk for the file's
// ending ahead of its frames, and can cut the file back to its last complete frame. Private to
// the platform's FFmpeg module; used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "recording/avi_writer.h"

extern "C" {
#include <libavformat/avio.h>
}

namespace vfwsys::recording {

class CaptureFileSink {
 public:
  // Opens `path` for writing; null with *error (naming the path) when it cannot. With kNew an
  // existing file counts as failure, *already_exists then being set.
  static std::unique_ptr<CaptureFileSink> Open(const std::string& path, CreateMode mode,
                                               std::string* error, bool* already_exists = nullptr);
  // Gives back the disk room kept beyond the file's end and closes the file.
  ~CaptureFileSink();
  CaptureFileSink(const CaptureFileSink&) = delete;
  CaptureFileSink& operator=(const CaptureFileSink&) = delete;

  AVIOContext* io() const { return io_; }
  const std::string& path() const { return path_; }

  // Makes sure that `bytes` past the current end of the written data can be written without the
  // disk filling up or the process's file-size limit being reached. False, with *error, when
  // there is no room: nothing has been written then.
  bool Reserve(std::int64_t bytes, std::string* error);
  // Everything written so far is a complete frame (or the header): flushes it and remembers
  // where it ends. False, with *error, when the flush failed.
  bool MarkComplete(std::string* error);
  // After a failed write: cuts the file back to the last mark and drops what is buffered.
  void CutBackToMark();
  // The first write or seek error since the sink opened, empty when there was none.
  const std::string& write_error() const { return write_error_; }

 private:
  CaptureFileSink(int fd, std::string path);
  static int WritePacket(void* opaque, std::uint8_t* data, int size);
  static std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence);

  int fd_;
  const std::string path_;
  AVIOContext* io_ = nullptr;
  // Where the next write goes, and how far the file has been written.
  std::int64_t position_ = 0;
  std::int64_t written_end_ = 0;
  // The disk blocks kept for the file reach this far; 0 when the file system keeps none.
  std::int64_t kept_end_ = 0;
  bool keeps_room_ = true;
  // The process's file-size limit when the file opened; negative for none.
  std::int64_t size_limit_ = -1;
  std::int64_t mark_ = 0;
  std::string write_error_;
};

}  // namespace vfwsys::recording
