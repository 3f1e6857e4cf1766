// Frames for the blob tracker tests: buffers whose last pixel byte ends at an unreadable page,
// so that any read past the frame faults in every build, and small painting helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/xtra/guarded_buffer.h"

namespace velantor_test {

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
