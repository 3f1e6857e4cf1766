// Classification into the mask plane: the squared-distance rule at its boundaries, extreme
// arguments, and the fast row functions against the reference on random frames.
#include "masking/mask_classify.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "capture/frame_store.h"
#include "tests/xtra/fresh_frame_store.h"
#include "tests/xtra/guarded_buffer.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::ClassifyReference;
using velantor::ClassifyRowFn;
using velantor::FrameView;

using RowVariant = NamedKernel<ClassifyRowFn>;
using BitsPlaneVariant = NamedKernel<velantor::BitRowsToPlaneFn>;

std::vector<BitsPlaneVariant> BitsPlaneVariants() {
  return Runnable<BitsPlaneVariant>(
      {{"plane by rule", &velantor::BitRowsToPlane_Reference},
       {"plane by avx512", &velantor::BitRowsToPlane_Avx512, velantor::KernelVariant::kAvx512}});
}

// The classification has no portable version of its own: the reference row is the fallback
// the dispatcher picks where no vector version runs.
std::vector<RowVariant> FastVariants() {
  std::vector<RowVariant> variants = Runnable<RowVariant>(
      {{"avx2", &velantor::ClassifyRow_Avx2, velantor::KernelVariant::kAvx2},
       {"avx512", &velantor::ClassifyRow_Avx512, velantor::KernelVariant::kAvx512},
       {"dispatched", velantor::BestClassifyRow()}});
  return variants;
}

std::vector<RowVariant> AllVariants() {
  std::vector<RowVariant> variants{{"reference", &velantor::ClassifyRow_Reference}};
  for (const RowVariant& v : FastVariants()) variants.push_back(v);
  return variants;
}

using BitsRowVariant = NamedKernel<velantor::ClassifyBitsRowFn>;

std::vector<BitsRowVariant> BitsRowVariants() {
  return Runnable<BitsRowVariant>(
      {{"reference in bits", &velantor::ClassifyRowBits_Reference},
       {"avx512 in bits", &velantor::ClassifyRowBits_Avx512, velantor::KernelVariant::kAvx512}});
}

// A whole-frame classification: a row function through the byte-row pass, a bit-row function
// through the pass in bits, or the frame dispatcher.
struct FrameVariant {
  std::string name;
  std::function<void(const FrameView&, const ClassifyReference&, std::int32_t, velantor::MaskCells)>
      classify;
};

std::vector<FrameVariant> FrameVariants(const std::vector<RowVariant>& rows) {
  std::vector<FrameVariant> variants;
  for (const RowVariant& v : rows) {
    variants.push_back({v.name, [fn = v.fn](const FrameView& f, const ClassifyReference& ref,
                                            std::int32_t t, velantor::MaskCells mask) {
                          velantor::ClassifyFrame(f, ref, t, fn, mask);
                        }});
  }
  for (const BitsRowVariant& v : BitsRowVariants()) {
    for (const BitsPlaneVariant& toPlane : BitsPlaneVariants()) {
      variants.push_back(
          {std::string(v.name) + ", " + toPlane.name,
           [fn = v.fn, to = toPlane.fn](const FrameView& f, const ClassifyReference& ref,
                                        std::int32_t t, velantor::MaskCells mask) {
             velantor::ClassifyFrameInBits(f, ref, t, fn, to, mask);
           }});
    }
  }
  variants.push_back({"frame dispatcher",
                      [](const FrameView& f, const ClassifyReference& ref, std::int32_t t,
                         velantor::MaskCells mask) { velantor::ClassifyFrame(f, ref, t, mask); }});
  return variants;
}

constexpr std::uint8_t kUntouched = 0xEE;

void FillPlane(std::uint8_t value) {
  std::memset(velantor::LibraryFrameStore().mask_cells, value,
              sizeof velantor::LibraryFrameStore().mask_cells);
}

FrameView Geometry(int w, int h, int bpp) {
  FrameView g;
  g.width = w;
  g.height = h;
  g.bytes_per_pixel = bpp;
  g.stride = velantor::LineLengthFor(w, bpp);
  return g;
}

FrameView On(FrameView geometry, const std::uint8_t* pixels) {
  geometry.pixels = pixels;
  return geometry;
}

struct RuleCase {
  const char* what;
  std::uint8_t pixel[3];  // R, G, B
  bool againstFrame;      // compare with a reference frame holding `ref`, else with the key
  std::int32_t ref[3];    // R, G, B
  std::int32_t tolerance;
  std::uint8_t expected;
};

// The cases classify into the library's mask plane.
using MaskClassifyTest = FreshFrameStoreTest;

// Each case is a row of 40 equal pixels, so the vector steps and the tail both see it.
TEST_F(MaskClassifyTest, FollowsTheSquaredDistanceRuleAtItsBoundaries) {
  const RuleCase cases[] = {
      {"distance equal to the tolerance is background", {3, 4, 0}, false, {0, 0, 0}, 5, 0},
      {"just beyond the tolerance is foreground", {3, 4, 0}, false, {0, 0, 0}, 4, 1},
      {"tolerance 0 keeps an exact match as background", {9, 8, 7}, true, {9, 8, 7}, 0, 0},
      {"tolerance 0 with a difference of 1", {9, 8, 7}, true, {9, 8, 6}, 0, 1},
      {"a negative tolerance acts as its magnitude", {3, 4, 0}, false, {0, 0, 0}, -5, 0},
      {"441 still separates black from white", {255, 255, 255}, false, {0, 0, 0}, 441, 1},
      {"442 makes everything background", {255, 255, 255}, true, {0, 0, 0}, 442, 0},
      {"channels are summed, not tested alone", {100, 100, 100}, false, {0, 0, 0}, 173, 1},
      {"key above 255 is not clamped", {255, 0, 0}, false, {300, 0, 0}, 44, 1},
      {"key above 255 at exactly 45", {255, 0, 0}, false, {300, 0, 0}, 45, 0},
      {"negative key component", {0, 0, 0}, false, {0, -3, -4}, 5, 0},
      {"default tolerance against black, at 40000", {200, 0, 0}, false, {0, 0, 0}, 200, 0},
      {"default tolerance against black, at 40001", {200, 1, 0}, false, {0, 0, 0}, 200, 1},
      {"key far out of range, within tolerance", {0, 0, 0}, false, {INT32_MIN, 0, 0}, INT32_MIN, 0},
      {"key far out of range, one beyond", {1, 0, 0}, false, {INT32_MIN, 0, 0}, INT32_MIN, 1},
      {"three huge channels", {0, 0, 0}, false, {INT32_MAX, INT32_MAX, INT32_MAX}, INT32_MAX, 1},
      {"key just outside 16-bit lanes", {0, 0, 0}, false, {32768, 0, 0}, 32767, 1},
      {"key at the 16-bit lane limit", {0, 0, 0}, false, {32767, 0, 0}, 32767, 0},
      {"key at the negative lane limit", {255, 0, 0}, false, {-32512, 0, 0}, 32766, 1},
      {"key just below the negative lane limit", {255, 0, 0}, false, {-32513, 0, 0}, 32768, 0},
  };
  constexpr int kWidth = 40;
  for (int bpp : {3, 4}) {
    for (const RuleCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", " << bpp << " bytes");
      const FrameView g = Geometry(kWidth, 2, bpp);
      std::vector<std::uint8_t> frame(static_cast<std::size_t>(g.stride) * 2, 0);
      std::vector<std::uint8_t> refFrame(frame.size(), 0);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          std::uint8_t* p = frame.data() + y * g.stride + x * bpp;
          std::uint8_t* q = refFrame.data() + y * g.stride + x * bpp;
          p[0] = c.pixel[2];
          p[1] = c.pixel[1];
          p[2] = c.pixel[0];
          q[0] = static_cast<std::uint8_t>(c.ref[2]);
          q[1] = static_cast<std::uint8_t>(c.ref[1]);
          q[2] = static_cast<std::uint8_t>(c.ref[0]);
          // The fourth byte takes no part.
          if (bpp == 4) p[3] = 0xFF;
        }
      }
      ClassifyReference ref;
      if (c.againstFrame) {
        ref.frame = refFrame.data();
      } else {
        ref.keyR = c.ref[0];
        ref.keyG = c.ref[1];
        ref.keyB = c.ref[2];
      }
      FillPlane(kUntouched);
      velantor::ClassifyFrame_Reference(On(g, frame.data()), ref, c.tolerance,
                                        velantor::LibraryFrameStore().mask_cells);
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(velantor::LibraryFrameStore().mask_cells[x][1], c.expected) << x;
      for (const FrameVariant& v : FrameVariants(AllVariants())) {
        SCOPED_TRACE(v.name);
        FillPlane(kUntouched);
        v.classify(On(g, frame.data()), ref, c.tolerance, velantor::LibraryFrameStore().mask_cells);
        for (int x = 0; x < kWidth; ++x) {
          ASSERT_EQ(velantor::LibraryFrameStore().mask_cells[x][0], c.expected) << x;
          ASSERT_EQ(velantor::LibraryFrameStore().mask_cells[x][1], c.expected) << x;
        }
      }
    }
  }
}

TEST_F(MaskClassifyTest, WritesOnlyTheFramesCells) {
  // 322 pixels at 3 bytes: rows of 968 bytes, two of them alignment, which are no pixel.
  const FrameView g = Geometry(322, 5, 3);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(g.stride) * 5, 0xFF);
  for (const FrameVariant& v : FrameVariants(AllVariants())) {
    SCOPED_TRACE(v.name);
    FillPlane(kUntouched);
    ClassifyReference black;
    v.classify(On(g, frame.data()), black, 0, velantor::LibraryFrameStore().mask_cells);
    for (int x = 0; x < velantor::kMaxFrameWidth; ++x) {
      for (int y = 0; y < velantor::kMaxFrameHeight; ++y) {
        const bool inside = x < 322 && y < 5;
        ASSERT_EQ(velantor::LibraryFrameStore().mask_cells[x][y], inside ? 1 : kUntouched)
            << x << "," << y;
      }
    }
  }
}

// Random frames whose reference differs from them by (6, 8, 0) in a third of the pixels, so
// the tolerance 10 meets many exact ties.
void PlantTies(const FrameView& g, const std::uint8_t* frame, std::uint8_t* refFrame,
               std::mt19937& rng) {
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (rng() % 3 != 0) continue;
      const std::size_t p = static_cast<std::size_t>(y) * g.stride + x * g.bytes_per_pixel;
      refFrame[p] = static_cast<std::uint8_t>(frame[p] + 6);
      refFrame[p + 1] = static_cast<std::uint8_t>(frame[p + 1] - 8);
      refFrame[p + 2] = frame[p + 2];
    }
  }
}

TEST_F(MaskClassifyTest, FastRowsMatchTheReferenceOnRandomFrames) {
  const std::vector<FrameVariant> fast = FrameVariants(FastVariants());
  std::mt19937 rng(1234);
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1},  {2, 7},   {3, 480}, {5, 3},   {15, 4},  {16, 3},
                        {17, 5}, {31, 17}, {32, 16}, {33, 33}, {34, 2},  {35, 19},
                        {47, 2}, {49, 3},  {161, 9}, {322, 5}, {640, 1}, {640, 480}};
  const std::int32_t tolerances[] = {0, 10, -10, 200, 441, 442};
  for (const Size& s : sizes) {
    for (int bpp : {3, 4}) {
      const FrameView g = Geometry(s.w, s.h, bpp);
      const std::size_t bytes = static_cast<std::size_t>(g.stride) * s.h;
      GuardedBuffer frame(bytes);
      GuardedBuffer refFrame(bytes);
      frame.FillRandom(rng);
      refFrame.FillRandom(rng);
      PlantTies(g, frame.data(), refFrame.data(), rng);
      std::vector<ClassifyReference> refs(1);
      refs[0].frame = refFrame.data();
      for (const auto& key : {std::vector<std::int32_t>{7, 200, 13},
                              {255, 0, 255},
                              {300, -1, 128},
                              {40000, 0, 0},
                              {INT32_MIN, 5, INT32_MAX}}) {
        ClassifyReference k;
        k.keyR = key[0];
        k.keyG = key[1];
        k.keyB = key[2];
        refs.push_back(k);
      }
      for (const ClassifyReference& ref : refs) {
        for (std::int32_t t : tolerances) {
          SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << "x" << bpp << " t=" << t
                                            << (ref.frame ? " frame" : " key"));
          FillPlane(kUntouched);
          velantor::ClassifyFrame_Reference(On(g, frame.data()), ref, t,
                                            velantor::LibraryFrameStore().mask_cells);
          static std::uint8_t expected[velantor::kMaxFrameWidth][velantor::kMaxFrameHeight];
          std::memcpy(expected, velantor::LibraryFrameStore().mask_cells, sizeof expected);
          for (const FrameVariant& v : fast) {
            FillPlane(kUntouched);
            v.classify(On(g, frame.data()), ref, t, velantor::LibraryFrameStore().mask_cells);
            ASSERT_EQ(
                0, std::memcmp(expected, velantor::LibraryFrameStore().mask_cells, sizeof expected))
                << v.name;
          }
        }
      }
    }
  }
}

// Rows of exactly their pixels' bytes, ending at an inaccessible page: the vector steps must
// stop before the row's end.
TEST_F(MaskClassifyTest, FastRowsReadNoByteBeyondTheRow) {
  const std::vector<RowVariant> fast = FastVariants();
  std::mt19937 rng(99);
  for (int bpp : {3, 4}) {
    for (int pixels = 1; pixels <= 100; ++pixels) {
      SCOPED_TRACE(::testing::Message() << pixels << " pixels of " << bpp);
      GuardedBuffer row(static_cast<std::size_t>(pixels) * bpp);
      GuardedBuffer refRow(row.size());
      GuardedBuffer out(static_cast<std::size_t>(pixels));
      row.FillRandom(rng);
      refRow.FillRandom(rng);
      ClassifyReference ref;
      const std::uint64_t t2 = velantor::SquaredTolerance(150);
      std::vector<std::uint8_t> expected(static_cast<std::size_t>(pixels));
      for (const std::uint8_t* r :
           {static_cast<const std::uint8_t*>(nullptr), std::as_const(refRow).data()}) {
        velantor::ClassifyRow_Reference(row.data(), r, ref, t2, expected.data(), pixels, bpp);
        for (const RowVariant& v : fast) {
          v.fn(row.data(), r, ref, t2, out.data(), pixels, bpp);
          ASSERT_EQ(0, std::memcmp(expected.data(), out.data(), expected.size())) << v.name;
        }
        // In bits, every other word: the row's words and no more, the gaps untouched, bits
        // past the last pixel 0.
        const int wordCount = (pixels + 15) / 16;
        for (const BitsRowVariant& v : BitsRowVariants()) {
          GuardedBuffer words(static_cast<std::size_t>(2 * wordCount - 1) * 2);
          std::memset(words.data(), 0xEE, words.size());
          v.fn(row.data(), r, ref, t2, reinterpret_cast<std::uint16_t*>(words.data()), 2, pixels,
               bpp);
          for (int i = 0; i < 2 * wordCount - 1; ++i) {
            std::uint16_t want = 0xEEEE;
            if (i % 2 == 0) {
              want = 0;
              for (int k = 0; k < 16 && 8 * i + k < pixels; ++k) {
                want = static_cast<std::uint16_t>(want | expected[8 * i + k] << k);
              }
            }
            std::uint16_t got;
            std::memcpy(&got, words.data() + 2 * i, 2);
            ASSERT_EQ(got, want) << v.name << " word slot " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
