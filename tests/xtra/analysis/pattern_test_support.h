// Frames for the pattern-tracking tests: buffers that end right before an inaccessible page,
// so that any read past a frame faults in every build, and textured contents with known
// displacements.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>

#include "analysis/pattern_search.h"
#include "capture/frame_store.h"
#include "tests/xtra/guarded_buffer.h"

namespace velantor_test {

// A remembered and a current frame of one format, each exactly `storage` bytes long.
struct TestFrames {
  TestFrames(int w, int h, int bpp)
      : width(w),
        height(h),
        bytesPP(bpp),
        linelength(velantor::LineLengthFor(w, bpp)),
        remembered(static_cast<std::size_t>(linelength) * h),
        current(static_cast<std::size_t>(linelength) * h) {}

  velantor::FrameView RememberedView() const {
    return {remembered.data(), width, height, linelength, bytesPP};
  }
  velantor::FrameView CurrentView() const {
    return {current.data(), width, height, linelength, bytesPP};
  }
  std::uint8_t* Pixel(GuardedBuffer& frame, int column, int storedRow) {
    return frame.data() + static_cast<std::ptrdiff_t>(storedRow) * linelength + column * bytesPP;
  }

  int width;
  int height;
  int bytesPP;
  int linelength;
  GuardedBuffer remembered;
  GuardedBuffer current;
};

inline void FillRandom(GuardedBuffer& frame, std::mt19937& random) {
  for (std::size_t i = 0; i < frame.size(); ++i) {
    frame.data()[i] = static_cast<std::uint8_t>(random());
  }
}

inline void FillUniform(GuardedBuffer& frame, std::uint8_t value) {
  for (std::size_t i = 0; i < frame.size(); ++i) frame.data()[i] = value;
}

// The current frame shows the remembered picture moved dx columns right and dy stored rows up;
// what moves in from outside is fresh noise. Fourth bytes are always fresh noise, since they
// take no part in any comparison.
inline void MoveRemembered(TestFrames& frames, int dx, int dy, std::mt19937& random) {
  FillRandom(frames.current, random);
  for (int r = 0; r < frames.height; ++r) {
    for (int c = 0; c < frames.width; ++c) {
      const int fromC = c - dx;
      const int fromR = r - dy;
      if (fromC < 0 || fromC >= frames.width || fromR < 0 || fromR >= frames.height) continue;
      const std::uint8_t* from = frames.Pixel(frames.remembered, fromC, fromR);
      std::uint8_t* to = frames.Pixel(frames.current, c, r);
      for (int b = 0; b < 3; ++b) to[b] = from[b];
    }
  }
}

// Copies the colors of the remembered block at (left, top) of size w x h to (x, y) of the
// current frame.
inline void PlantBlock(TestFrames& frames, int left, int top, int w, int h, int x, int y) {
  for (int k = 0; k < h; ++k) {
    for (int j = 0; j < w; ++j) {
      const std::uint8_t* from = frames.Pixel(frames.remembered, left + j, top + k);
      std::uint8_t* to = frames.Pixel(frames.current, x + j, y + k);
      for (int b = 0; b < 3; ++b) to[b] = from[b];
    }
  }
}

// Lingo's rect(left, top, right, bottom) as the host record.
inline MoaRect RectLTRB(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
  return MoaRect{top, left, bottom, right};
}

}  // namespace velantor_test
