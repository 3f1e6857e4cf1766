// What marks a pixel for the blob trackers: its distance to the remembered frame's pixel at the
// same place (change) or to a target color (color), a sum of three squared channel differences,
// against error squared. Distances and error squared are computed exactly in 64 bits, so every
// argument a movie can pass keeps a defined answer: where 32-bit arithmetic would hold the
// values, the answer is the same as with it.
#pragma once

#include <cstdint>

namespace velantor {

enum class BlobTestKind {
  // Marked when the distance to the remembered pixel is greater than error squared.
  kChange,
  // Marked when the distance to the target color is less than error squared.
  kColor,
};

struct BlobPixelTest {
  BlobTestKind kind = BlobTestKind::kChange;
  // The target color (kColor only); any 32-bit values.
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  std::uint64_t errorSquared = 0;
};

inline std::uint64_t ExactSquare(std::int64_t difference) {
  const std::uint64_t magnitude =
      static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
  return magnitude * magnitude;
}

inline BlobPixelTest ChangeTest(std::int32_t error) {
  BlobPixelTest test;
  test.kind = BlobTestKind::kChange;
  test.errorSquared = ExactSquare(error);
  return test;
}

inline BlobPixelTest ColorTest(std::int32_t red, std::int32_t green, std::int32_t blue,
                               std::int32_t error) {
  BlobPixelTest test;
  test.kind = BlobTestKind::kColor;
  test.red = red;
  test.green = green;
  test.blue = blue;
  test.errorSquared = ExactSquare(error);
  return test;
}

// The rule for one pixel. `pixel` and `remembered` point at blue, green, red; `remembered` is
// read only by the change test. At most 3 * (2^31 + 255)^2 < 2^64, so the sum never wraps.
inline bool IsMarked(const BlobPixelTest& test, const std::uint8_t* pixel,
                     const std::uint8_t* remembered) {
  if (test.kind == BlobTestKind::kChange) {
    const std::uint64_t d = ExactSquare(pixel[2] - remembered[2]) +
                            ExactSquare(pixel[1] - remembered[1]) +
                            ExactSquare(pixel[0] - remembered[0]);
    return d > test.errorSquared;
  }
  const std::uint64_t d = ExactSquare(std::int64_t{pixel[2]} - test.red) +
                          ExactSquare(std::int64_t{pixel[1]} - test.green) +
                          ExactSquare(std::int64_t{pixel[0]} - test.blue);
  return d < test.errorSquared;
}

}  // namespace velantor
