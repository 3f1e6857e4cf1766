// Video files: the input is the file. It is written to a memory file and played through the
// media driver as the player plays `--device N=media:FILE`: connect, ask for a small format,
// read frames until the source ends or fails, or until a few frames have been read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vfw/media_driver.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Enough frames to get past a damaged one and on to the next, few enough to stay fast.
constexpr int kMostFrames = 12;

// One memory file for the whole run, rewritten for each input.
struct MemoryFile {
  MemoryFile() : fd(memfd_create("fuzz-clip", 0)) {
    if (fd < 0) std::abort();
    path = "/proc/self/fd/" + std::to_string(fd);
    av_log_set_level(AV_LOG_QUIET);
  }
  void Write(const std::uint8_t* data, std::size_t size) const {
    if (ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  int fd;
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MemoryFile* const file = new MemoryFile();
  file->Write(data, size);
  const std::unique_ptr<vfw::CaptureDriver> driver = vfw::MakeMediaDriver(file->path);
  std::string error;
  if (!driver->Connect(&error)) return 0;
  driver->FramesPerSecond();
  driver->Inputs();
  // Half of the inputs play at the source's own size (up to 640 x 480), the others scaled.
  vfw::FrameFormat format = driver->CurrentFormat();
  if (size % 2 == 0) {
    const int n = static_cast<int>(size % 1024);
    format = vfw::FrameFormat{24 + n % 7, 16 + n % 5, n % 3 == 0 ? 32 : 24, 0};
  }
  driver->Negotiate(&format);
  const vfw::FrameFormat current = driver->CurrentFormat();
  if (current.ImageBytes() <= 0) std::abort();
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(current.ImageBytes()));
  for (int i = 0; i < kMostFrames; ++i) {
    if (driver->ReadFrame(frame.data(), frame.size(), &error) != vfw::ReadResult::kFrame) break;
  }
  driver->Disconnect();
  return 0;
}
