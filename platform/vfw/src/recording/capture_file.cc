#include "recording/capture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vfwsys::recording {
namespace {

// Numbers tried for one take before giving up: far more takes than a session records, few
// enough that a directory full of them cannot keep the writer searching.
constexpr int kMostNumbersTried = 10000;

}  // namespace

std::string NumberedTakeName(const std::string& path, int number) {
  const std::filesystem::path whole(path);
  std::filesystem::path name = whole.stem();
  name += "-" + std::to_string(number);
  name += whole.extension();
  return (whole.parent_path() / name).string();
}

bool CanWriteFile(const std::string& path, std::string* error) {
  if (path.empty()) {
    *error = "no file named";
    return false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
  }
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (created) ::unlink(path.c_str());
  if (!regular) *error = path + ": not a regular file";
  return regular;
}

std::string CaptureFile::NextTakeName() const {
  const std::lock_guard lock(mutex_);
  return takes_ == 0 ? path_ : NumberedTakeName(path_, takes_ + 1);
}

std::unique_ptr<AviWriter> CaptureFile::OpenNextTake(const AviSettings& settings,
                                                     std::string* error) {
  const std::lock_guard lock(mutex_);
  if (takes_ == 0) {
    auto writer = AviWriter::Open(path_, CreateMode::kReplace, settings, error);
    if (writer) takes_ = 1;
    return writer;
  }
  for (int number = takes_ + 1; number <= takes_ + kMostNumbersTried; ++number) {
    bool exists = false;
    auto writer = AviWriter::Open(NumberedTakeName(path_, number), CreateMode::kNew, settings,
                                  error, &exists);
    if (writer) {
      takes_ = number;
      return writer;
    }
    if (!exists) return nullptr;
  }
  *error = path_ + ": no free numbered name for another take";
  return nullptr;
}

}  // namespace vfwsys::recording
