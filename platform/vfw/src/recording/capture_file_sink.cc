#include "recording/capture_file_sink.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "fault_injection.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace vfwsys::recording {
namespace {

constexpr int kBufferBytes = 1 << 16;
// Room is kept in steps, so that a recording asks the file system once every few frames.
constexpr std::int64_t kRoomStep = std::int64_t{16} << 20;

std::string ErrnoText(int code) { return std::strerror(code); }

// Why no room could be set aside at `path`.
std::string NoRoom(const std::string& path, int code) {
  return path + ": " + (code == ENOSPC ? std::string("the disk is full") : ErrnoText(code));
}

std::int64_t FileSizeLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  return static_cast<std::int64_t>(limit.rlim_cur);
}

}  // namespace

std::unique_ptr<CaptureFileSink> CaptureFileSink::Open(const std::string& path, CreateMode mode,
                                                       std::string* error, bool* already_exists) {
  if (already_exists != nullptr) *already_exists = false;
  // Non-blocking, so that a FIFO at the path cannot hold the window up; only regular files are
  // taken.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK |
                    (mode == CreateMode::kReplace ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int code = errno;
    if (code == EEXIST && already_exists != nullptr) *already_exists = true;
    *error = path + ": " + ErrnoText(code);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = path + ": not a regular file";
    return nullptr;
  }
  std::unique_ptr<CaptureFileSink> sink(new CaptureFileSink(fd, path));
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  if (buffer != nullptr) {
    sink->io_ = avio_alloc_context(buffer, kBufferBytes, 1, sink.get(), nullptr,
                                   &CaptureFileSink::WritePacket, &CaptureFileSink::SeekTo);
  }
  if (sink->io_ == nullptr) {
    av_free(buffer);
    *error = path + ": out of memory";
    return nullptr;
  }
  return sink;
}

CaptureFileSink::CaptureFileSink(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), size_limit_(FileSizeLimit()) {}

CaptureFileSink::~CaptureFileSink() {
  if (io_ != nullptr) {
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  struct stat info {};
  if (kept_end_ > 0 && fstat(fd_, &info) == 0 && kept_end_ > info.st_size &&
      (size_limit_ < 0 || info.st_size < size_limit_)) {
    // Blocks kept beyond the end stay with the file until it shrinks: growing it by a byte and
    // shrinking it back gives them up on every file system that keeps them.
    if (ftruncate(fd_, info.st_size + 1) == 0) {
      [[maybe_unused]] const int ignored = ftruncate(fd_, info.st_size);
    }
  }
  ::close(fd_);
}

int CaptureFileSink::WritePacket(void* opaque, std::uint8_t* data, int size) {
  auto* sink = static_cast<CaptureFileSink*>(opaque);
  int done = 0;
  while (done < size) {
    ssize_t n = -1;
    if (const int injected = vfwsys::TakeInjectedFault(vfw::Fault::kRecordingWrite)) {
      errno = injected;
    } else {
      n = ::pwrite(sink->fd_, data + done, static_cast<std::size_t>(size - done),
                   static_cast<off_t>(sink->position_));
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? errno : ENOSPC;
      if (sink->write_error_.empty()) sink->write_error_ = sink->path_ + ": " + ErrnoText(code);
      return AVERROR(code);
    }
    done += static_cast<int>(n);
    sink->position_ += n;
    sink->written_end_ = std::max(sink->written_end_, sink->position_);
  }
  return size;
}

std::int64_t CaptureFileSink::SeekTo(void* opaque, std::int64_t offset, int whence) {
  auto* sink = static_cast<CaptureFileSink*>(opaque);
  std::int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return sink->written_end_;
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = sink->position_ + offset;
      break;
    case SEEK_END:
      target = sink->written_end_ + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (target < 0) return AVERROR(EINVAL);
  sink->position_ = target;
  return target;
}

bool CaptureFileSink::Reserve(std::int64_t bytes, std::string* error) {
  const std::int64_t end = avio_tell(io_);
  const std::int64_t needed = end + bytes;
  if (size_limit_ >= 0 && needed > size_limit_) {
    *error =
        path_ + ": the file-size limit of " + std::to_string(size_limit_) + " bytes is reached";
    return false;
  }
  if (const int injected = vfwsys::TakeInjectedFault(vfw::Fault::kRecordingRoom)) {
    *error = NoRoom(path_, injected);
    return false;
  }
  if (!keeps_room_ || needed <= kept_end_) return true;
  const std::int64_t from = std::max(kept_end_, end);
  std::int64_t to = std::max(needed, from + kRoomStep);
  if (size_limit_ >= 0) to = std::min(to, size_limit_);
  for (;;) {
    if (fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from),
                  static_cast<off_t>(to - from)) == 0) {
      kept_end_ = to;
      return true;
    }
    const int code = errno;
    if (code == EINTR) continue;
    if (code == EOPNOTSUPP || code == ENOSYS || code == EINVAL) {
      // A file system that cannot keep room: writes then find out for themselves.
      keeps_room_ = false;
      return true;
    }
    if (code == ENOSPC && to > needed) {
      // Less than a whole step may still be there.
      to = needed;
      continue;
    }
    *error = NoRoom(path_, code);
    return false;
  }
}

bool CaptureFileSink::MarkComplete(std::string* error) {
  avio_flush(io_);
  if (io_->error < 0) {
    *error = write_error_.empty() ? path_ + ": the file could not be written" : write_error_;
    return false;
  }
  mark_ = avio_tell(io_);
  return true;
}

void CaptureFileSink::CutBackToMark() {
  if (ftruncate(fd_, static_cast<off_t>(mark_)) == 0) written_end_ = mark_;
}

}  // namespace vfwsys::recording
