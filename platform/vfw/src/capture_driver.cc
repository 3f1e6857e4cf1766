/*
 * Sizes frames of a capture format and gives drivers one default input. RowBytes pads each row to
 * whole 4-byte words, and ImageBytes multiplies that by height; both answer 0 for a nonpositive
 * size or one past INT32_MAX.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "vfw/capture_drivers.h"

namespace vfw {

std::int32_t FrameFormat::RowBytes() const {
  if (width <= 0 || bitCount <= 0) return 0;
  // Widened so that a driver's absurd format cannot overflow the arithmetic.
  const std::int64_t bits = static_cast<std::int64_t>(width) * bitCount;
  // Width 3 at 24 bits gives 72 bits, which round up to 3 words, or 12 bytes.
  const std::int64_t bytes = (bits + 31) / 32 * 4;
  return bytes > INT32_MAX ? 0 : static_cast<std::int32_t>(bytes);
}

std::int32_t FrameFormat::ImageBytes() const {
  if (height <= 0) return 0;
  const std::int64_t bytes = static_cast<std::int64_t>(RowBytes()) * height;
  return bytes > INT32_MAX ? 0 : static_cast<std::int32_t>(bytes);
}

CaptureDriver::~CaptureDriver() = default;

std::vector<std::string> CaptureDriver::Inputs() const { return {Describe()}; }

// Accepts only index 0, the one entry the default Inputs() lists.
bool CaptureDriver::ChooseInput(std::size_t index) { return index == 0; }

}  // namespace vfw
