// The pixel test and run gathering of the blob trackers: every scan variant against the
// rule pixel by pixel on random frames of many geometries, the run limits, and the exact
// thresholds, including arguments whose squares leave 32 bits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/blob_row_scanner.h"
#include "tests/xtra/analysis/blob_test_support.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::BlobPixelTest;
using velantor::BlobRowScanner;
using velantor::FrameView;
using velantor::MarkBlobRowFn;
using velantor::PixelRun;

// A null row kernel makes the scanner test pixel by pixel with the rule.
using Variant = NamedKernel<MarkBlobRowFn>;

std::vector<Variant> FastVariants() {
  return Runnable<Variant>({{"portable", &velantor::MarkBlobRow_Portable},
                            {"avx2", &velantor::MarkBlobRow_Avx2, velantor::KernelVariant::kAvx2},
                            {"dispatched", velantor::BestMarkBlobRow()}});
}

std::vector<PixelRun> RowRuns(BlobRowScanner& scanner, int r) {
  PixelRun runs[velantor::kMaxRunsPerRow];
  const int count = scanner.Row(r, runs);
  return std::vector<PixelRun>(runs, runs + count);
}

std::string Describe(const std::vector<PixelRun>& runs) {
  std::string text;
  for (const PixelRun& run : runs) {
    text += "[" + std::to_string(run.start) + "," + std::to_string(run.end) + "]";
  }
  return text;
}

// Channel offsets (blue, green, red) whose squares sum to 100 (a tie with error 10), 101 and 99.
constexpr int kPlanted[][3] = {{6, 8, 0}, {0, 10, 0}, {8, 0, 6}, {10, 1, 0}, {7, 7, 1}};

std::uint8_t Offset(int base, int delta, bool negative) {
  const int value = negative ? base - delta : base + delta;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A remembered frame of random pixels and a current frame whose pixels are equal to a base
// (the remembered pixel, or `target` when given), at a planted distance from it, or random.
void FillPair(std::mt19937& random, std::uint8_t* current, std::uint8_t* remembered,
              std::size_t span, int width, int bytesPP, int linelength, const int* target) {
  for (std::size_t i = 0; i < span; ++i) remembered[i] = static_cast<std::uint8_t>(random());
  for (std::size_t i = 0; i < span; ++i) current[i] = static_cast<std::uint8_t>(random());
  const int rows = static_cast<int>((span + linelength - 1) / linelength);
  for (int r = 0; r < rows; ++r) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(r) * linelength + x * bytesPP;
      if (at + 3 > span) continue;
      const unsigned kind = random() % 8;
      if (kind >= 7) continue;  // stays random
      for (int c = 0; c < 3; ++c) {
        const int base = target != nullptr ? target[c] : remembered[at + c];
        const int delta = kind < 2 ? 0 : kPlanted[kind - 2][c];
        current[at + c] = Offset(base, delta, (random() & 1) != 0);
      }
    }
  }
}

TEST(BlobRowScan, EveryVariantGathersTheReferenceRuns) {
  struct Geometry {
    int width, height;
  };
  const Geometry geometries[] = {{1, 1},    {2, 480},  {3, 5},   {5, 3},   {7, 2},
                                 {8, 9},    {9, 4},    {15, 6},  {16, 3},  {17, 11},
                                 {161, 37}, {322, 13}, {639, 7}, {640, 1}, {640, 480}};
  struct TestCase {
    const char* name;
    BlobPixelTest test;
    bool plantAtTarget;
  };
  const TestCase tests[] = {
      {"change 0", velantor::ChangeTest(0), false},
      {"change 10", velantor::ChangeTest(10), false},
      {"change -10", velantor::ChangeTest(-10), false},
      {"change 200", velantor::ChangeTest(200), false},
      {"change 441", velantor::ChangeTest(441), false},
      {"change 65536", velantor::ChangeTest(65536), false},
      {"change INT_MIN", velantor::ChangeTest(INT_MIN), false},
      {"color 100,150,200 / 10", velantor::ColorTest(200, 150, 100, 10), true},
      {"color 0,0,0 / 200", velantor::ColorTest(0, 0, 0, 200), false},
      {"color white / 0", velantor::ColorTest(255, 255, 255, 0), false},
      {"color / 65536", velantor::ColorTest(200, 150, 100, 65536), true},
      {"color out of range / 10", velantor::ColorTest(300, -5, 128, 10), false},
      {"color extremes", velantor::ColorTest(INT_MIN, INT_MAX, 0, INT_MAX), false},
  };
  std::mt19937 random(20261215);
  int rowsWithRuns = 0;
  int rowsAtTheLimit = 0;
  for (const Geometry& g : geometries) {
    for (int bytesPP : {3, 4}) {
      const int linelength = LineLength(g.width, bytesPP);
      const std::size_t span = FramePixelSpan(g.width, g.height, bytesPP, linelength);
      GuardedBuffer current(span);
      GuardedBuffer remembered(span);
      for (const TestCase& tc : tests) {
        SCOPED_TRACE(::testing::Message()
                     << g.width << "x" << g.height << "x" << bytesPP << " " << tc.name);
        const int target[3] = {tc.test.blue, tc.test.green, tc.test.red};
        FillPair(random, current.data(), remembered.data(), span, g.width, bytesPP, linelength,
                 tc.plantAtTarget ? target : nullptr);
        const FrameView now{current.data(), g.width, g.height, linelength, bytesPP};
        const FrameView before{remembered.data(), g.width, g.height, linelength, bytesPP};
        ASSERT_TRUE(velantor::BlobFramesAreReadable(now, before, tc.test));
        BlobRowScanner reference(now, before, tc.test, nullptr);
        std::vector<std::vector<PixelRun>> expected;
        for (int r = 0; r < g.height; ++r) {
          expected.push_back(RowRuns(reference, r));
          if (!expected.back().empty()) ++rowsWithRuns;
          if (expected.back().size() == velantor::kMaxRunsPerRow) ++rowsAtTheLimit;
        }
        for (const Variant& v : FastVariants()) {
          SCOPED_TRACE(v.name);
          BlobRowScanner fast(now, before, tc.test, v.fn);
          for (int r = 0; r < g.height; ++r) {
            ASSERT_EQ(Describe(RowRuns(fast, r)), Describe(expected[r])) << "row " << r;
          }
        }
      }
    }
  }
  // The random frames must exercise both marked rows and the run limit.
  EXPECT_GT(rowsWithRuns, 1000);
  EXPECT_GT(rowsAtTheLimit, 100);
}

// One stored row painted from a pattern: '#' white (marked by the test below), '.' black.
class PatternRow {
 public:
  PatternRow(const std::string& pattern, int bytesPP)
      : width_(static_cast<int>(pattern.size())),
        bytesPP_(bytesPP),
        buffer_(static_cast<std::size_t>(width_) * bytesPP) {
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t v = pattern[x] == '#' ? 255 : 0;
      PaintPixel(buffer_.data(), 0, bytesPP, x, 0, v, v, v);
    }
  }
  std::vector<PixelRun> Runs(MarkBlobRowFn markRow) {
    // Exactly white: a distance below 1 is a distance of 0.
    const BlobPixelTest test = velantor::ColorTest(255, 255, 255, 1);
    BlobRowScanner scanner(
        FrameView{buffer_.data(), width_, 1, LineLength(width_, bytesPP_), bytesPP_}, FrameView{},
        test, markRow);
    return RowRuns(scanner, 0);
  }

 private:
  int width_;
  int bytesPP_;
  GuardedBuffer buffer_;
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(BlobRowScan, RunsAreMaximalAndStopAtTheHundredthRunsFirstPixel) {
  struct Case {
    const char* name;
    std::string pattern;
    std::size_t count;
    std::string firstRuns;  // the first runs, at most three
    std::string lastRun;
  };
  const Case cases[] = {
      {"unmarked", Repeat(".", 20), 0, "", ""},
      {"one pixel row", "#", 1, "[0,0]", "[0,0]"},
      {"whole row", Repeat("#", 640), 1, "[0,639]", "[0,639]"},
      {"edges", "#" + Repeat(".", 15) + "#", 2, "[0,0][16,16]", "[16,16]"},
      {"gap of one", "##.#..###", 3, "[0,1][3,3][6,8]", "[6,8]"},
      {"across a group border", "......######.....", 1, "[6,11]", "[6,11]"},
      // 150 runs of three: the 100th run starts at 396 and is cut to its first pixel.
      {"150 runs of three", Repeat("###.", 150), 100, "[0,2][4,6][8,10]", "[396,396]"},
      {"99 runs then a long one", Repeat("#.", 98) + "#####", 99, "[0,0][2,2][4,4]", "[196,200]"},
      {"100th run long", Repeat("#.", 99) + "#####", 100, "[0,0][2,2][4,4]", "[198,198]"},
      {"alternating 640", Repeat("#.", 320), 100, "[0,0][2,2][4,4]", "[198,198]"},
  };
  std::vector<Variant> variants = FastVariants();
  variants.insert(variants.begin(), {"reference", nullptr});
  for (const Case& c : cases) {
    for (int bytesPP : {3, 4}) {
      PatternRow row(c.pattern, bytesPP);
      for (const Variant& v : variants) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << bytesPP << " " << v.name);
        const std::vector<PixelRun> runs = row.Runs(v.fn);
        ASSERT_EQ(runs.size(), c.count);
        if (runs.empty()) continue;
        const std::vector<PixelRun> first(runs.begin(),
                                          runs.begin() + std::min<std::size_t>(runs.size(), 3));
        EXPECT_EQ(Describe(first), c.firstRuns);
        EXPECT_EQ(Describe({runs.back()}), c.lastRun);
      }
    }
  }
}

// Rows of identical pixels, wide enough for one vector group and a tail: either every pixel
// is marked or none is.
TEST(BlobRowScan, ThresholdsAreStrictAndExactForAnyArgument) {
  struct Case {
    const char* name;
    BlobPixelTest test;
    int current[3];     // blue, green, red
    int remembered[3];  // change test only
    bool marked;
  };
  const Case cases[] = {
      {"change equal, error 0", velantor::ChangeTest(0), {9, 9, 9}, {9, 9, 9}, false},
      {"change by one, error 0", velantor::ChangeTest(0), {9, 9, 10}, {9, 9, 9}, true},
      {"change tie 100 is not more", velantor::ChangeTest(10), {16, 18, 10}, {10, 10, 10}, false},
      {"change 101", velantor::ChangeTest(10), {20, 11, 10}, {10, 10, 10}, true},
      {"negative error squares", velantor::ChangeTest(-10), {20, 11, 10}, {10, 10, 10}, true},
      {"largest change over 441", velantor::ChangeTest(441), {255, 255, 255}, {0, 0, 0}, true},
      {"largest change under 442", velantor::ChangeTest(442), {0, 0, 0}, {255, 255, 255}, false},
      // 65536 squared is 2^32: nothing reaches it, though 32 bits would make it 0.
      {"change, error 65536", velantor::ChangeTest(65536), {255, 255, 255}, {0, 0, 0}, false},
      {"change, error INT_MIN", velantor::ChangeTest(INT_MIN), {255, 255, 255}, {0, 0, 0}, false},
      {"color equal, error 0", velantor::ColorTest(200, 150, 100, 0), {100, 150, 200}, {}, false},
      {"color equal, error 1", velantor::ColorTest(200, 150, 100, 1), {100, 150, 200}, {}, true},
      {"color tie 100 is not less",
       velantor::ColorTest(200, 150, 100, 10),
       {94, 142, 200},
       {},
       false},
      {"color 99", velantor::ColorTest(200, 150, 100, 10), {93, 143, 201}, {}, true},
      {"color far outside, error 1",
       velantor::ColorTest(1000, 1000, 1000, 1),
       {255, 255, 255},
       {},
       false},
      // 3 * 745^2 = 1,665,075 lies between 1290^2 and 1291^2.
      {"color far outside, error 1290",
       velantor::ColorTest(1000, 1000, 1000, 1290),
       {255, 255, 255},
       {},
       false},
      {"color far outside, error 1291",
       velantor::ColorTest(1000, 1000, 1000, 1291),
       {255, 255, 255},
       {},
       true},
      {"color at 32-bit limits, too far",
       velantor::ColorTest(INT_MIN, INT_MIN, INT_MIN, INT_MAX),
       {0, 0, 0},
       {},
       false},
      {"color at 32-bit limits, within",
       velantor::ColorTest(INT_MAX, 0, 0, INT_MAX),
       {0, 0, 255},
       {},
       true},
      {"color, error 65536", velantor::ColorTest(-500, 0, 1000, 65536), {0, 0, 0}, {}, true},
  };
  std::vector<Variant> variants = FastVariants();
  variants.insert(variants.begin(), {"reference", nullptr});
  for (const Case& c : cases) {
    for (int bytesPP : {3, 4}) {
      for (int width : {1, 8, 13}) {
        const int linelength = LineLength(width, bytesPP);
        GuardedBuffer current(static_cast<std::size_t>(width) * bytesPP);
        GuardedBuffer remembered(static_cast<std::size_t>(width) * bytesPP);
        for (int x = 0; x < width; ++x) {
          PaintPixel(current.data(), linelength, bytesPP, x, 0, c.current[0], c.current[1],
                     c.current[2]);
          PaintPixel(remembered.data(), linelength, bytesPP, x, 0, c.remembered[0], c.remembered[1],
                     c.remembered[2]);
          // The fourth byte never counts.
          if (bytesPP == 4) current.data()[x * 4 + 3] = static_cast<std::uint8_t>(x * 77 + 1);
        }
        const FrameView now{current.data(), width, 1, linelength, bytesPP};
        const FrameView before{remembered.data(), width, 1, linelength, bytesPP};
        for (const Variant& v : variants) {
          SCOPED_TRACE(::testing::Message()
                       << c.name << " " << width << "x" << bytesPP << " " << v.name);
          BlobRowScanner scanner(now, before, c.test, v.fn);
          EXPECT_EQ(Describe(RowRuns(scanner, 0)),
                    c.marked ? "[0," + std::to_string(width - 1) + "]" : "");
        }
      }
    }
  }
}

TEST(BlobRowScan, OnlyFramesTheTrackersCanReadAreScanned) {
  static std::uint8_t pixels[16];
  // Both frames share one geometry; either may be missing.
  struct Frames {
    const std::uint8_t* current;
    const std::uint8_t* remembered;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerPixel;
    std::int32_t stride;
  };
  struct Case {
    const char* name;
    Frames frames;
    BlobPixelTest test;
    bool readable;
  };
  const BlobPixelTest change = velantor::ChangeTest(10);
  const BlobPixelTest color = velantor::ColorTest(1, 2, 3, 10);
  const Case cases[] = {
      {"no frame", {nullptr, pixels, 4, 1, 3, 12}, color, false},
      {"no remembered frame", {pixels, nullptr, 4, 1, 3, 12}, change, false},
      {"color needs no remembered frame", {pixels, nullptr, 4, 1, 3, 12}, color, true},
      {"empty geometry", {pixels, pixels, 0, 0, 3, 0}, change, false},
      {"two bytes per pixel", {pixels, pixels, 4, 1, 2, 8}, change, false},
      {"one byte per pixel", {pixels, pixels, 4, 1, 1, 4}, color, false},
      {"rows too short", {pixels, pixels, 4, 1, 4, 12}, change, false},
      {"too wide", {pixels, pixels, 641, 1, 3, 1924}, change, false},
      {"too high", {pixels, pixels, 1, 481, 3, 4}, change, false},
      {"largest", {pixels, pixels, 640, 480, 4, 2560}, change, true},
      {"beyond a frame buffer", {pixels, pixels, 640, 480, 4, 2564}, change, false},
  };
  for (const Case& c : cases) {
    const Frames& f = c.frames;
    const FrameView current{f.current, f.width, f.height, f.stride, f.bytesPerPixel};
    const FrameView remembered{f.remembered, f.width, f.height, f.stride, f.bytesPerPixel};
    EXPECT_EQ(velantor::BlobFramesAreReadable(current, remembered, c.test), c.readable) << c.name;
  }
}

}  // namespace
}  // namespace velantor_test
