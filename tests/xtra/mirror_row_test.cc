// The mirroring row kernels against the reference rule, byte for byte, on random rows of every
// width that matters, and whole frames stored with each kernel.
#include "capture/mirror_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor {
namespace {

using Kernel = velantor_test::NamedKernel<MirrorRowFn>;

std::vector<Kernel> Kernels() {
  return velantor_test::Runnable<Kernel>({{"portable", &MirrorRow_Portable},
                                          {"ssse3", &MirrorRow_Ssse3, KernelVariant::kSsse3},
                                          {"dispatched", BestMirrorRow()}});
}

TEST(MirrorRow, EveryKernelMatchesTheReferenceAndWritesOnlyThePixels) {
  std::mt19937 random(7);
  const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 161, 320, 322, 639, 640};
  for (const Kernel& kernel : Kernels()) {
    for (int bpp = 1; bpp <= 4; ++bpp) {
      for (int w : widths) {
        SCOPED_TRACE(::testing::Message() << kernel.name << " " << w << " x " << bpp);
        const std::size_t bytes = static_cast<std::size_t>(w) * bpp;
        // Exactly the row's pixels, so that a read past them trips AddressSanitizer.
        std::vector<std::uint8_t> src(bytes);
        for (auto& b : src) b = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> expected(bytes + 8, 0xA5);
        std::vector<std::uint8_t> actual(bytes + 8, 0xA5);
        MirrorRow_Reference(src.data(), expected.data(), w, bpp);
        kernel.fn(src.data(), actual.data(), w, bpp);
        ASSERT_EQ(actual, expected);
      }
    }
  }
}

TEST(MirrorRow, ReferenceReversesPixelOrderKeepingByteOrder) {
  const std::uint8_t src[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::uint8_t dst[9] = {};
  MirrorRow_Reference(src, dst, 3, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 9),
            (std::vector<std::uint8_t>{7, 8, 9, 4, 5, 6, 1, 2, 3}));
}

TEST(StoreDeliveredFrame, FastAndReferenceKernelsStoreIdenticalFrames) {
  std::mt19937 random(11);
  struct Geometry {
    int w, h, bpp;
  };
  for (const Geometry& g :
       {Geometry{1, 1, 3}, Geometry{3, 7, 3}, Geometry{5, 2, 4}, Geometry{161, 9, 3},
        Geometry{322, 13, 4}, Geometry{640, 480, 3}, Geometry{640, 480, 4}, Geometry{639, 3, 3}}) {
    for (int flips = 0; flips < 4; ++flips) {
      IngestFormat format;
      format.layout = IngestLayout(g.w, g.h, g.bpp);
      format.flipH = (flips & 1) != 0;
      format.flipV = (flips & 2) != 0;
      format.fits = true;
      SCOPED_TRACE(::testing::Message() << g.w << "x" << g.h << "x" << g.bpp << " flips " << flips);
      std::vector<std::uint8_t> src(static_cast<std::size_t>(format.layout.Bytes()));
      for (auto& b : src) b = static_cast<std::uint8_t>(random());
      std::vector<std::uint8_t> expected(src.size(), 0), actual(src.size(), 0);
      StoreDeliveredFrame(src.data(), expected.data(), format, &MirrorRow_Reference);
      StoreDeliveredFrame(src.data(), actual.data(), format, BestMirrorRow());
      ASSERT_EQ(actual, expected);
    }
  }
}

}  // namespace
}  // namespace velantor
