// Frames for the blob tracker tests: buffers whose last pixel byte ends at an unreadable page,
// so that any read past the frame faults in every build, and small painting helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velantor_test {

// `bytes` readable and writable bytes followed directly by a page that cannot be touched.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t bytes) : bytes_(bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t usable = (bytes + page - 1) / page * page;
    mapped_ = usable + page;
    void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) {
      ADD_FAILURE() << "mmap failed";
      base_ = nullptr;
      return;
    }
    base_ = static_cast<std::uint8_t*>(base);
    EXPECT_EQ(mprotect(base_ + usable, page, PROT_NONE), 0);
    data_ = base_ + usable - bytes;
  }
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;
  ~GuardedBuffer() {
    if (base_ != nullptr) munmap(base_, mapped_);
  }

  std::uint8_t* data() { return data_; }
  std::size_t size() const { return bytes_; }

 private:
  std::size_t bytes_;
  std::size_t mapped_ = 0;
  std::uint8_t* base_ = nullptr;
  std::uint8_t* data_ = nullptr;
};

// The bytes a frame's pixels span: every row but the last in full, the last up to its last
// pixel, so that the padding after it lies on the guard page.
inline std::size_t FramePixelSpan(int width, int height, int bytesPP, int linelength) {
  return static_cast<std::size_t>(linelength) * static_cast<std::size_t>(height - 1) +
         static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPP);
}

inline int LineLength(int width, int bytesPP) { return (width * bytesPP + 3) / 4 * 4; }

inline void PaintPixel(std::uint8_t* frame, int linelength, int bytesPP, int x, int storedRow,
                       std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  std::uint8_t* p = frame + static_cast<std::size_t>(storedRow) * linelength + x * bytesPP;
  p[0] = blue;
  p[1] = green;
  p[2] = red;
}

}  // namespace velantor_test
