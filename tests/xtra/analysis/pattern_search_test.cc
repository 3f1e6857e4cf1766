// The pattern search, reference and fast versions side by side: the rule's own cases worked
// out by hand, searches that can score nothing, fine windows that reach past the frame, and
// the fast versions equal to the reference on textured frames moved by known offsets.
#include "analysis/pattern_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "analysis/pattern_tracking.h"
#include "tests/xtra/analysis/pattern_test_support.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor {

// Lets failing comparisons show both matches.
inline void PrintTo(const PatternMatch& m, std::ostream* out) {
  *out << "coarse (" << m.coarseX << ", " << m.coarseY << ") " << m.coarseScore << ", best ("
       << m.bestX << ", " << m.bestY << ") " << m.fineScore;
}

}  // namespace velantor

namespace velantor_test {
namespace {

using velantor::AnswerFor;
using velantor::FrameView;
using velantor::kCoarseStartScore;
using velantor::kFineStartScore;
using velantor::LimitToFrame;
using velantor::PatternBounds;
using velantor::PatternMatch;

using SearchFn = PatternMatch (*)(const FrameView&, const FrameView&, const PatternBounds&,
                                  const PatternBounds&);

using Search = NamedKernel<SearchFn>;

std::vector<Search> Searches() {
  return Runnable<Search>({
      {"reference", &velantor::SearchPattern_Reference},
      {"portable",
       [](const FrameView& remembered, const FrameView& current, const PatternBounds& find,
          const PatternBounds& look) {
         return velantor::SearchPatternWithBlockSum(remembered, current, find, look,
                                                    &velantor::BlockSum_Portable);
       }},
      {"avx2",
       [](const FrameView& remembered, const FrameView& current, const PatternBounds& find,
          const PatternBounds& look) {
         return velantor::SearchPatternWithBlockSum(remembered, current, find, look,
                                                    &velantor::BlockSum_Avx2);
       },
       velantor::KernelVariant::kAvx2},
      {"dispatched", &velantor::SearchPattern},
  });
}

// Runs every available search on the frames with Lingo-style rects limited as TrackPattern
// limits them, expects them all to agree, and answers the reference's match.
PatternMatch SearchAll(const TestFrames& frames, const MoaRect& findRect, const MoaRect& lookRect) {
  const PatternBounds find = LimitToFrame(findRect, frames.width, frames.height);
  const PatternBounds look = LimitToFrame(lookRect, frames.width, frames.height);
  const PatternMatch expected =
      velantor::SearchPattern_Reference(frames.RememberedView(), frames.CurrentView(), find, look);
  for (const Search& search : Searches()) {
    EXPECT_EQ(search.fn(frames.RememberedView(), frames.CurrentView(), find, look), expected)
        << search.name;
  }
  return expected;
}

MoaRect Grown(const MoaRect& r, int by) {
  return RectLTRB(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

TEST(PatternLimits, RectsAreCutToTheFrameButNeverWidened) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    MoaRect rect;
    std::int64_t left, top, right, bottom;
  };
  const Case cases[] = {
      {RectLTRB(10, 20, 30, 40), 10, 20, 30, 40},
      {RectLTRB(-4, -1, 30, 40), 0, 0, 30, 40},
      // Right may reach the width, bottom only the line below the top one.
      {RectLTRB(0, 0, 64, 48), 0, 0, 64, 47},
      {RectLTRB(0, 0, 65, 47), 0, 0, 64, 47},
      {RectLTRB(70, 50, 10, 5), 70, 50, 10, 5},
      {RectLTRB(kMin, kMin, kMax, kMax), 0, 0, 64, 47},
      {RectLTRB(kMax, kMax, kMin, kMin), kMax, kMax, kMin, kMin},
  };
  for (const Case& c : cases) {
    const PatternBounds b = LimitToFrame(c.rect, 64, 48);
    SCOPED_TRACE(::testing::Message() << c.rect.left << " " << c.rect.top << " " << c.rect.right
                                      << " " << c.rect.bottom);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.right, c.right);
    EXPECT_EQ(b.bottom, c.bottom);
  }
}

TEST(PatternIntegerSquareRoot, IsTheLargestRootNotAboveTheValue) {
  for (std::uint32_t r : {0u, 1u, 2u, 3u, 441u, 52993u, 65534u}) {
    EXPECT_EQ(velantor::IntegerSquareRoot(r * r), r);
    EXPECT_EQ(velantor::IntegerSquareRoot(r * r + 2 * r), r);
    if (r > 0) {
      EXPECT_EQ(velantor::IntegerSquareRoot(r * r - 1), r - 1);
    }
  }
  EXPECT_EQ(velantor::IntegerSquareRoot(kFineStartScore), 52993u);
  EXPECT_EQ(velantor::IntegerSquareRoot(0xFFFFFFFFu), 65535u);
}

TEST(PatternSearch, ScoresAreTruncatedMeansOverTheSampledPixels) {
  // A 3 x 3 block whose only colors are blue: the coarse samples are its four corners, 1, 1,
  // 1 and 2, the fine ones all nine pixels, among them a 10 the coarse pass skips. The current
  // frame is black, so every position ties and each pass keeps its first one.
  for (int bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    TestFrames frames(20, 20, bpp);
    FillUniform(frames.remembered, 0);
    FillUniform(frames.current, 0);
    frames.Pixel(frames.remembered, 6, 6)[0] = 1;
    frames.Pixel(frames.remembered, 8, 6)[0] = 1;
    frames.Pixel(frames.remembered, 6, 8)[0] = 1;
    frames.Pixel(frames.remembered, 8, 8)[0] = 2;
    frames.Pixel(frames.remembered, 7, 6)[0] = 10;
    const PatternMatch m = SearchAll(frames, RectLTRB(6, 6, 9, 9), RectLTRB(6, 6, 16, 16));
    EXPECT_EQ(m.coarseScore, 7u / 4u);
    EXPECT_EQ(m.coarseX, 6);
    EXPECT_EQ(m.coarseY, 6);
    EXPECT_EQ(m.fineScore, 107u / 9u);
    EXPECT_EQ(m.bestX, 1);
    EXPECT_EQ(m.bestY, 1);
  }
}

TEST(PatternSearch, ABlockFoundInPlaceAnswersItsOwnMiddleWithScoreZero) {
  struct Case {
    int w, h, bpp;
    MoaRect find;
  };
  const Case cases[] = {
      {64, 48, 3, RectLTRB(10, 10, 30, 30)}, {64, 49, 3, RectLTRB(10, 10, 30, 30)},
      {61, 47, 4, RectLTRB(7, 12, 20, 21)},  {61, 40, 3, RectLTRB(9, 11, 18, 30)},
      {161, 33, 4, RectLTRB(40, 6, 81, 26)},
  };
  std::mt19937 random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << "x" << c.bpp);
    TestFrames frames(c.w, c.h, c.bpp);
    FillRandom(frames.remembered, random);
    MoveRemembered(frames, 0, 0, random);
    const PatternMatch m = SearchAll(frames, c.find, Grown(c.find, 6));
    EXPECT_EQ(m.bestX, c.find.left);
    EXPECT_EQ(m.bestY, c.find.top);
    EXPECT_EQ(m.fineScore, 0u);
    const PatternBounds find = LimitToFrame(c.find, c.w, c.h);
    const velantor::PatternAnswer a = AnswerFor(m, find, c.h);
    const std::int32_t midY = (c.find.top + c.find.bottom) / 2;
    EXPECT_EQ(a.point.h, c.find.left + (c.find.right - c.find.left) / 2);
    EXPECT_EQ(a.point.v, midY + c.h % 2);
    EXPECT_EQ(a.score, 0);
  }
}

TEST(PatternSearch, KnownDisplacementsAreFoundAndMoveThePoint) {
  // The block lies dx columns right and dy stored rows up in the current frame; the look rect
  // puts that place on the coarse grid. The point moves right by dx and down the picture, so
  // its line drops by dy: a block found 4 rows above answers a line 4 less.
  struct Case {
    int dx, dy;
  };
  const Case cases[] = {{0, 4}, {0, -4}, {3, 0}, {-6, 9}, {12, -3}, {7, 4}, {-1, -2}};
  std::mt19937 random(4);
  for (int bpp : {3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << bpp << " moved " << c.dx << ", " << c.dy);
      TestFrames frames(96, 71, bpp);
      FillRandom(frames.remembered, random);
      MoveRemembered(frames, c.dx, c.dy, random);
      const MoaRect find = RectLTRB(40, 30, 56, 42);
      const MoaRect look = RectLTRB(40 + c.dx - 9, 30 + c.dy - 6, 40 + c.dx + 30, 30 + c.dy + 21);
      const PatternMatch m = SearchAll(frames, find, look);
      EXPECT_EQ(m.coarseX, 40 + c.dx);
      EXPECT_EQ(m.coarseY, 30 + c.dy);
      EXPECT_EQ(m.bestX, 40 + c.dx);
      EXPECT_EQ(m.bestY, 30 + c.dy);
      EXPECT_EQ(m.fineScore, 0u);
      const PatternBounds limited = LimitToFrame(find, 96, 71);
      const velantor::PatternAnswer a = AnswerFor(m, limited, 71);
      EXPECT_EQ(a.point.h, 48 + c.dx);
      EXPECT_EQ(a.point.v, 36 + 1 - c.dy);
      EXPECT_EQ(a.score, 0);
    }
  }
}

TEST(PatternSearch, UniformFramesKeepTheFirstPositionOfEachPass) {
  struct Case {
    int lookLeft, lookTop;
    std::int64_t bestX, bestY;
    std::uint32_t fineScore;
  };
  const Case cases[] = {
      {7, 9, 2, 4, 0},
      {5, 5, 0, 0, 0},
      {4, 9, 4, 9, kFineStartScore},
      {9, 4, 9, 4, kFineStartScore},
      {0, 0, 0, 0, kFineStartScore},
  };
  for (int bpp : {3, 4}) {
    TestFrames frames(50, 40, bpp);
    FillUniform(frames.remembered, 77);
    FillUniform(frames.current, 77);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << bpp << " look at " << c.lookLeft << ", " << c.lookTop);
      const PatternMatch m =
          SearchAll(frames, RectLTRB(20, 20, 26, 25), RectLTRB(c.lookLeft, c.lookTop, 45, 35));
      EXPECT_EQ(m.coarseX, c.lookLeft);
      EXPECT_EQ(m.coarseY, c.lookTop);
      EXPECT_EQ(m.coarseScore, 0u);
      EXPECT_EQ(m.bestX, c.bestX);
      EXPECT_EQ(m.bestY, c.bestY);
      EXPECT_EQ(m.fineScore, c.fineScore);
    }
  }
}

TEST(PatternSearch, ACoarseWinnerLeftOfColumnFiveOrBelowRowFiveSkipsTheFinePass) {
  // The block is planted exactly at a coarse grid position; only when that position is at
  // least 5 from the left and the bottom does a fine pass run and score it.
  struct Case {
    int lookLeft, lookTop, x, y;
    bool fine;
  };
  const Case cases[] = {
      {0, 0, 3, 12, false}, {0, 0, 12, 3, false}, {1, 1, 4, 7, false},
      {2, 2, 5, 5, true},   {0, 0, 6, 6, true},
  };
  std::mt19937 random(5);
  for (int bpp : {3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << bpp << " block at " << c.x << ", " << c.y);
      TestFrames frames(60, 50, bpp);
      FillRandom(frames.remembered, random);
      FillRandom(frames.current, random);
      const MoaRect find = RectLTRB(30, 25, 40, 33);
      PlantBlock(frames, 30, 25, 10, 8, c.x, c.y);
      const PatternMatch m = SearchAll(frames, find, RectLTRB(c.lookLeft, c.lookTop, 28, 24));
      EXPECT_EQ(m.coarseX, c.x);
      EXPECT_EQ(m.coarseY, c.y);
      EXPECT_EQ(m.bestX, c.x);
      EXPECT_EQ(m.bestY, c.y);
      EXPECT_EQ(m.fineScore, c.fine ? 0u : kFineStartScore);
      const velantor::PatternAnswer a = AnswerFor(m, LimitToFrame(find, 60, 50), 50);
      EXPECT_EQ(a.point.h, c.x + 5);
      // In place the line would be midY = 29; it drops by the rows the block moved up.
      EXPECT_EQ(a.point.v, 29 - (c.y - 25));
      EXPECT_EQ(a.score, c.fine ? 0 : 52993);
    }
  }
}

TEST(PatternSearch, TiesKeepTheEarlierPositionColumnByColumn) {
  // Exact copies of a 2 x 2 block. The coarse pass walks all rows of a column before the next
  // column; the fine pass likewise, inside its window around the coarse winner (24, 24).
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> copies;
    std::int64_t coarseX, coarseY, bestX, bestY;
  };
  const Case cases[] = {
      {"lower column wins over lower row", {{24, 24}, {36, 12}}, 24, 24, 24, 24},
      {"lower row wins in one column", {{24, 36}, {24, 24}}, 24, 24, 24, 24},
      {"fine pass prefers an earlier column", {{24, 24}, {22, 27}}, 24, 24, 22, 27},
      {"fine pass prefers an earlier row", {{24, 24}, {24, 20}}, 24, 24, 24, 20},
  };
  std::mt19937 random(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrames frames(60, 60, 3);
    FillRandom(frames.remembered, random);
    FillRandom(frames.current, random);
    for (const auto& [x, y] : c.copies) PlantBlock(frames, 50, 50, 2, 2, x, y);
    const PatternMatch m = SearchAll(frames, RectLTRB(50, 50, 52, 52), RectLTRB(0, 0, 59, 59));
    EXPECT_EQ(m.coarseScore, 0u);
    EXPECT_EQ(m.coarseX, c.coarseX);
    EXPECT_EQ(m.coarseY, c.coarseY);
    EXPECT_EQ(m.fineScore, 0u);
    EXPECT_EQ(m.bestX, c.bestX);
    EXPECT_EQ(m.bestY, c.bestY);
  }
}

TEST(PatternSearch, FinePositionsPastTheRightEdgeOrTopLineAreNotScored) {
  // The look rect admits one coarse position, (30, 21), as close to the top right corner as a
  // coarse position can be. Its fine window reaches three columns past the right edge and two
  // rows above the top line; the frames end at a guard page, so scoring any of those
  // positions would fault. The block sits in the top right corner itself.
  for (int bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    std::mt19937 random(7);
    TestFrames frames(40, 30, bpp);
    ASSERT_EQ(frames.linelength, 40 * bpp);
    FillRandom(frames.remembered, random);
    FillRandom(frames.current, random);
    PlantBlock(frames, 10, 10, 8, 6, 32, 24);
    const PatternMatch m = SearchAll(frames, RectLTRB(10, 10, 18, 16), RectLTRB(30, 21, 40, 30));
    EXPECT_EQ(m.coarseX, 30);
    EXPECT_EQ(m.coarseY, 21);
    EXPECT_EQ(m.bestX, 32);
    EXPECT_EQ(m.bestY, 24);
    EXPECT_EQ(m.fineScore, 0u);
  }
}

TEST(PatternSearch, WithNothingToScoreTheBlockStaysInPlace) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    MoaRect find, look;
  };
  const Case cases[] = {
      {"empty find rect", RectLTRB(10, 10, 10, 20), RectLTRB(0, 0, 40, 30)},
      {"find rect of no rows", RectLTRB(10, 10, 20, 10), RectLTRB(0, 0, 40, 30)},
      {"inverted find rect", RectLTRB(20, 20, 10, 10), RectLTRB(0, 0, 40, 30)},
      {"find rect right of the frame", RectLTRB(45, 10, 50, 20), RectLTRB(0, 0, 40, 30)},
      {"find rect on the top line", RectLTRB(5, 29, 10, 35), RectLTRB(0, 0, 40, 30)},
      {"look rect as wide as the block", RectLTRB(10, 10, 15, 15), RectLTRB(8, 0, 13, 30)},
      {"look rect as high as the block", RectLTRB(10, 10, 15, 15), RectLTRB(0, 4, 40, 9)},
      {"inverted look rect", RectLTRB(10, 10, 15, 15), RectLTRB(40, 30, 0, 0)},
      {"look rect outside the frame", RectLTRB(10, 10, 15, 15), RectLTRB(-90, -90, -10, -10)},
      {"extreme find rect", RectLTRB(kMax, kMax, kMin, kMin), RectLTRB(kMin, kMin, kMax, kMax)},
      {"extreme look rect", RectLTRB(10, 10, 15, 15), RectLTRB(kMax, kMax, kMin, kMin)},
  };
  std::mt19937 random(8);
  TestFrames frames(40, 30, 3);
  FillRandom(frames.remembered, random);
  FillRandom(frames.current, random);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PatternBounds find = LimitToFrame(c.find, 40, 30);
    const PatternMatch m = SearchAll(frames, c.find, c.look);
    EXPECT_EQ(m, (PatternMatch{find.left, find.top, kCoarseStartScore, find.left, find.top,
                               kFineStartScore}));
    EXPECT_EQ(AnswerFor(m, find, 30).score, 52993);
  }
}

TEST(PatternSearch, FramesThatCannotBeReadAreNotSearched) {
  std::mt19937 random(9);
  TestFrames frames(40, 30, 3);
  FillRandom(frames.remembered, random);
  FillRandom(frames.current, random);
  const PatternBounds find = LimitToFrame(RectLTRB(10, 10, 15, 15), 40, 30);
  const PatternBounds look = LimitToFrame(RectLTRB(0, 0, 40, 30), 40, 30);
  const PatternMatch untouched{10, 10, kCoarseStartScore, 10, 10, kFineStartScore};
  struct Pair {
    FrameView remembered;
    FrameView current;
  };
  const Pair whole{frames.RememberedView(), frames.CurrentView()};
  Pair noRemembered = whole;
  noRemembered.remembered.pixels = nullptr;
  Pair noCurrent = whole;
  noCurrent.current.pixels = nullptr;
  // A two-byte format has no blue, green and red bytes per pixel to compare.
  Pair twoBytes = whole;
  for (FrameView* view : {&twoBytes.remembered, &twoBytes.current}) {
    view->bytes_per_pixel = 2;
    view->stride = 80;
  }
  // Wider or higher than the frame store ever keeps: claims beyond what the buffers hold.
  Pair tooWide = whole;
  tooWide.remembered.width = tooWide.current.width = 641;
  Pair tooHigh = whole;
  tooHigh.remembered.height = tooHigh.current.height = 481;
  for (const Pair& pair : {noRemembered, noCurrent, twoBytes, tooWide, tooHigh}) {
    for (const Search& search : Searches()) {
      EXPECT_EQ(search.fn(pair.remembered, pair.current, find, look), untouched) << search.name;
    }
  }
}

TEST(PatternSearch, SumsOfHugeBlocksWrapAt32Bits) {
  // Black against white: every sample differs by 3 * 255^2. The coarse pass has 200 x 150
  // samples and the fine pass 400 x 300, both sums well past 32 bits.
  TestFrames frames(640, 480, 3);
  FillUniform(frames.remembered, 0);
  FillUniform(frames.current, 255);
  const PatternMatch m = SearchAll(frames, RectLTRB(0, 0, 400, 300), RectLTRB(5, 5, 406, 306));
  const std::uint32_t coarseSum = static_cast<std::uint32_t>(std::uint64_t{30000} * 195075);
  const std::uint32_t fineSum = static_cast<std::uint32_t>(std::uint64_t{120000} * 195075);
  EXPECT_EQ(m.coarseScore, coarseSum / 30000);
  EXPECT_EQ(m.fineScore, fineSum / 120000);
  EXPECT_EQ(m.bestX, 0);
  EXPECT_EQ(m.bestY, 0);
}

TEST(PatternSearch, FastSearchesEqualTheReferenceOnMovedTextures) {
  // Many geometries; textures moved by small offsets, including uniform frames and tiled
  // frames where many positions tie; rects partly outside the frame.
  struct Geometry {
    int w, h;
  };
  const Geometry geometries[] = {{1, 1},     {2, 7},    {3, 2},    {5, 33},   {161, 1},
                                 {161, 120}, {322, 45}, {640, 17}, {64, 480}, {640, 480}};
  std::mt19937 random(10);
  int searches = 0;
  int refined = 0;
  for (int bpp : {3, 4}) {
    for (const Geometry& g : geometries) {
      for (int texture = 0; texture < 3; ++texture) {
        TestFrames frames(g.w, g.h, bpp);
        if (texture == 0) {
          FillRandom(frames.remembered, random);
        } else if (texture == 1) {
          FillUniform(frames.remembered, 128);
        } else {
          // 4 x 3 tiles: exact matches repeat across the frame.
          for (int r = 0; r < g.h; ++r) {
            for (int c = 0; c < g.w; ++c) {
              std::uint8_t* p = frames.Pixel(frames.remembered, c, r);
              for (int b = 0; b < bpp; ++b)
                p[b] = static_cast<std::uint8_t>((c % 4) * 50 + (r % 3) * 9 + b);
            }
          }
        }
        for (int round = 0; round < 6; ++round) {
          std::uniform_int_distribution<int> offset(-8, 8);
          const int dx = offset(random);
          const int dy = offset(random);
          MoveRemembered(frames, dx, dy, random);
          // Blocks mostly inside the frame, some reaching out of it; look rects around the
          // block's new place, some too small to hold it.
          std::uniform_int_distribution<int> width(1, std::max(1, std::min(48, g.w / 2)));
          std::uniform_int_distribution<int> height(1, std::max(1, std::min(48, g.h / 2)));
          std::uniform_int_distribution<int> margin(-3, 30);
          const int fl = std::uniform_int_distribution<int>(-6, g.w - 2)(random);
          const int ft = std::uniform_int_distribution<int>(-6, g.h - 2)(random);
          const int fw = width(random);
          const int fh = height(random);
          const MoaRect find = RectLTRB(fl, ft, fl + fw, ft + fh);
          const int ll = fl + dx - margin(random);
          const int lt = ft + dy - margin(random);
          const MoaRect look =
              RectLTRB(ll, lt, ll + fw + 2 * margin(random) + 3, lt + fh + 2 * margin(random) + 3);
          SCOPED_TRACE(::testing::Message()
                       << g.w << "x" << g.h << "x" << bpp << " texture " << texture << " find "
                       << find.left << "," << find.top << "," << find.right << "," << find.bottom
                       << " look " << look.left << "," << look.top << "," << look.right << ","
                       << look.bottom);
          const PatternMatch m = SearchAll(frames, find, look);
          ++searches;
          if (m.fineScore != kFineStartScore) ++refined;
        }
      }
    }
  }
  // Half the geometries are too small for any fine pass; most searches in the others must
  // reach it, or this comparison would prove little.
  EXPECT_GT(refined, searches / 4) << refined << " of " << searches;
}

}  // namespace
}  // namespace velantor_test
