// A 640 x 480 frame of random bytes in the frame store, and the Velantor script class linked
// straight into a host, for the analysis benchmarks.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "analysis/pixel_query_frame.h"
#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "shell/script_interface.h"

namespace bench {

inline constexpr std::int32_t kBenchWidth = 640;
inline constexpr std::int32_t kBenchHeight = 480;

// Makes the frame store's current frame a random 640 x 480 frame of `bytesPerPixel` bytes and
// answers it. The host-side benchmarks call through Call, which latches the newest delivered
// frame; nothing is delivered here, so the frame stays.
inline velantor::FrameView StoreRandomFrame(std::int32_t bytesPerPixel) {
  velantor::LibraryFrameStore().flip_horizontal = 0;
  velantor::LibraryFrameStore().flip_vertical = 0;
  velantor::LibraryFrameStore().DetachCurrentFrame();
  velantor::LibraryFrameStore().SetGeometry(kBenchWidth, kBenchHeight, bytesPerPixel);
  velantor::LibraryFrameStore().AllocateBuffers(nullptr, nullptr);
  velantor::LibraryFrameStore().LatchNewestFrame();
  std::mt19937 random(42);
  for (std::int32_t i = 0; i < velantor::LibraryFrameStore().frame_bytes; ++i) {
    velantor::LibraryFrameStore().current_pixels[i] = static_cast<std::uint8_t>(random());
  }
  return velantor::CurrentColorFrame();
}

}  // namespace bench
