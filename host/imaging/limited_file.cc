#include "host/imaging/limited_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {
namespace {

std::string Failure(const std::string& path, const std::string& what) { return path + ": " + what; }

// What a path that is no regular file names, as the author would say it.
std::string SpecialFileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Closes the descriptor however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return digits;
}

}  // namespace

std::string DescribeSize(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return Grouped(bytes / kMiB) + " MiB";
  return Grouped(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Status ReadLimitedFile(const std::string& path, std::uint64_t max_bytes, const char* kind,
                       std::vector<std::uint8_t>* bytes) {
  // Without O_NONBLOCK, opening a FIFO waits until something opens it for writing.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return HostError{Failure(path, std::strerror(errno))};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return HostError{Failure(path, std::strerror(errno))};
  if (!S_ISREG(status.st_mode)) {
    return HostError{Failure(path, "is " + SpecialFileKind(status.st_mode) + ", not a file")};
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const std::string too_large =
      "is larger than " + DescribeSize(max_bytes) + ", the limit for " + std::string(kind);
  if (size > max_bytes) return HostError{Failure(path, too_large)};
  // One byte of room past the size shows a file that grew since it was measured; it may grow
  // up to the limit, a megabyte at a time.
  std::vector<std::uint8_t> read(static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == read.size()) {
      if (filled > max_bytes) return HostError{Failure(path, too_large)};
      read.resize(static_cast<std::size_t>(
          std::min<std::uint64_t>(max_bytes + 1, std::uint64_t{filled} + (1 << 20))));
    }
    const ssize_t got = ::read(file.get(), read.data() + filled, read.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return HostError{Failure(path, std::string("read failed: ") + std::strerror(errno))};
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_bytes) return HostError{Failure(path, too_large)};
  read.resize(filled);
  *bytes = std::move(read);
  return Done{};
}

}  // namespace host
