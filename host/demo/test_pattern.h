// A deterministic moving picture for the demo: a color gradient with a red ball that crosses
// it, in the frame store's layout (bottom-up rows, blue-green-red).
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// Frame number n of a width x height picture at 3 or 4 bytes per pixel, rows padded to words.
std::vector<std::uint8_t> TestPatternFrame(int width, int height, int bytesPerPixel, int n);

}  // namespace host
