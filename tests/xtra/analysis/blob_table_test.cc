// Candidates, merging and consolidation of the blob trackers, in frame coordinates (columns,
// stored rows): small painted frames for the row pass, and hand-made tables where the order of
// growth is what matters.
#include "analysis/blob_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "analysis/blob_finder.h"
#include "tests/xtra/analysis/blob_test_support.h"

namespace velantor_test {
namespace {

using velantor::BlobTable;
using velantor::MarkBlobRowFn;
using velantor::PixelRun;

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string Describe(const BlobTable& table) {
  std::string text;
  for (int i = 0; i < table.count(); ++i) {
    text += BlobTable::IsRemoved(table.blob(i)) ? "x" : Describe(table.blob(i));
  }
  return text;
}

TEST(BlobCandidate, RunsAreWidenedByThePaddingAndKeptInsideTheFrame) {
  struct Case {
    const char* name;
    PixelRun run;
    int row, padding;
    const char* expected;
  };
  const Case cases[] = {
      {"inside", {10, 10}, 20, 2, "(8,18,12,22)"},
      {"bottom-left corner", {0, 0}, 0, 3, "(0,0,3,3)"},
      {"top-right corner", {98, 99}, 49, 3, "(95,46,99,49)"},
      {"padding 0 is a line", {5, 7}, 4, 0, "(5,4,7,4)"},
      {"negative padding turns inside out", {5, 7}, 4, -1, "(6,5,6,3)"},
      {"huge padding covers the frame", {5, 7}, 4, INT_MAX, "(0,0,99,49)"},
      {"INT_MIN padding saturates",
       {5, 7},
       4,
       INT_MIN,
       "(2147483647,2147483647,-2147483641,-2147483644)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(velantor::CandidateOfRun(c.run, c.row, c.padding, 100, 50)), c.expected)
        << c.name;
  }
}

// A black frame with white pixels at (column, stored row); white is what the test marks.
std::string BlobsOf(int width, int height, const std::vector<std::pair<int, int>>& white,
                    int padding, MarkBlobRowFn markRow) {
  const int linelength = LineLength(width, 3);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(linelength) * height, 0);
  for (const auto& [x, r] : white) PaintPixel(frame.data(), linelength, 3, x, r, 255, 255, 255);
  velantor::BlobRowScanner scanner(velantor::FrameView{frame.data(), width, height, linelength, 3},
                                   velantor::FrameView{}, velantor::ColorTest(255, 255, 255, 1),
                                   markRow);
  BlobTable table;
  velantor::FindBlobs(scanner, padding, &table);
  return Describe(table);
}

TEST(BlobFinder, CandidatesThatOverlapMergeAndCandidatesThatTouchDoNot) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> white;
    int padding;
    const char* expected;
  };
  const Case cases[] = {
      {"one pixel", {{10, 10}}, 2, "(8,8,12,12)"},
      {"one column, two rows", {{10, 10}, {10, 11}}, 1, "(9,9,11,12)"},
      {"gap of one, padding 1 touches", {{10, 10}, {12, 10}}, 1, "(9,9,11,11)(11,9,13,11)"},
      {"gap of one, padding 2 merges", {{10, 10}, {12, 10}}, 2, "(8,8,14,12)"},
      {"corner", {{0, 0}}, 3, "(0,0,3,3)"},
      {"far corner", {{19, 14}}, 3, "(16,11,19,14)"},
      {"padding 0 keeps runs apart",
       {{1, 5}, {2, 5}, {5, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}},
       0,
       "(1,5,2,5)(5,5,5,5)(8,5,11,5)"},
      {"padding 0, rows bottom up", {{7, 9}, {3, 2}}, 0, "(3,2,3,2)(7,9,7,9)"},
      {"negative padding", {{5, 5}}, -1, "(6,6,4,4)"},
      // The run on row 2 meets both blobs of row 0 and grows each; the first is then absorbed
      // by the second when its turn comes.
      {"one candidate grows two blobs",
       {{2, 0}, {8, 0}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
       2,
       "x(0,0,10,4)"},
  };
  for (const Case& c : cases) {
    // The rule pixel by pixel (no row kernel) and the row kernel the trackers use.
    for (MarkBlobRowFn markRow : {MarkBlobRowFn{nullptr}, velantor::BestMarkBlobRow()}) {
      EXPECT_EQ(BlobsOf(20, 15, c.white, c.padding, markRow), c.expected) << c.name;
    }
  }
}

TEST(BlobFinder, WithoutPaddingTheFirstHundredRunsInScanOrderAreKept) {
  // Rows of 30 single pixels, from the bottom: 4 rows make 120 runs.
  std::vector<std::pair<int, int>> white;
  for (int r = 0; r < 4; ++r) {
    for (int x = 0; x < 60; x += 2) white.emplace_back(x, r);
  }
  const int linelength = LineLength(60, 3);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(linelength) * 4, 0);
  for (const auto& [x, r] : white) PaintPixel(frame.data(), linelength, 3, x, r, 255, 255, 255);
  velantor::BlobRowScanner scanner(velantor::FrameView{frame.data(), 60, 4, linelength, 3},
                                   velantor::FrameView{}, velantor::ColorTest(255, 255, 255, 1),
                                   velantor::BestMarkBlobRow());
  BlobTable table;
  velantor::FindBlobs(scanner, 0, &table);
  ASSERT_EQ(table.count(), velantor::kMaxBlobs);
  for (int i = 0; i < table.count(); ++i) {
    const int x = (i % 30) * 2;
    const int r = i / 30;
    EXPECT_EQ(Describe(table.blob(i)), Describe(RECT{x, r, x, r})) << i;
  }
}

TEST(BlobTable, AFullTableDropsNewBlobsButStillGrowsOldOnes) {
  BlobTable table;
  for (int i = 0; i < velantor::kMaxBlobs; ++i) table.AddCandidate(RECT{i * 10, 0, i * 10 + 2, 2});
  table.AddCandidate(RECT{5000, 0, 5002, 2});
  ASSERT_EQ(table.count(), velantor::kMaxBlobs);
  EXPECT_EQ(Describe(table.blob(99)), "(990,0,992,2)");
  table.AddCandidate(RECT{51, 1, 53, 7});
  EXPECT_EQ(Describe(table.blob(5)), "(50,0,53,7)");
  EXPECT_EQ(table.count(), velantor::kMaxBlobs);
}

TEST(BlobTable, ConsolidationIsOneDoublePassInTableOrder) {
  struct Case {
    const char* name;
    std::vector<RECT> candidates;
    const char* beforeConsolidation;
    const char* after;
  };
  const Case cases[] = {
      // The candidate grows only the first blob, which then overlaps the second; at its turn
      // the first is absorbed by the second, the later one in the table.
      {"a grown blob is absorbed by the blob it now meets",
       {{0, 0, 6, 2}, {5, 4, 8, 6}, {1, 1, 4, 5}},
       "(0,0,6,5)(5,4,8,6)",
       "x(0,0,8,6)"},
      // Blob 1 grows into blob 3, which absorbs it; at its turn blob 3 is absorbed by blob 0,
      // whose turn has passed, so blob 0 now covers blob 2 and both are kept.
      {"no second pass",
       {{0, 0, 6, 2}, {7, 1, 9, 3}, {0, 3, 3, 6}, {5, 4, 8, 6}, {8, 2, 9, 5}},
       "(0,0,6,2)(7,1,9,5)(0,3,3,6)(5,4,8,6)",
       "(0,0,9,6)x(0,3,3,6)x"},
      // Blob 2 joins blob 3, which then meets blobs 0 and 1 and goes to blob 0, the first in
      // table order; blob 0 now overlaps blob 1, and both stay.
      {"the first blob in table order absorbs",
       {{1, 0, 4, 3}, {7, 4, 8, 6}, {2, 3, 6, 5}, {6, 0, 8, 4}, {5, 3, 7, 4}},
       "(1,0,4,3)(7,4,8,6)(2,3,7,5)(5,0,8,4)",
       "(1,0,8,5)(7,4,8,6)xx"},
      {"one candidate grows every blob it meets",
       {{0, 0, 2, 2}, {4, 0, 6, 2}, {1, 1, 5, 3}},
       "(0,0,5,3)(1,0,6,3)",
       "x(0,0,6,3)"},
      {"blobs that only touch stay",
       {{0, 0, 2, 2}, {2, 0, 4, 2}, {0, 2, 2, 4}},
       "(0,0,2,2)(2,0,4,2)(0,2,2,4)",
       "(0,0,2,2)(2,0,4,2)(0,2,2,4)"},
      {"empty blobs meet nothing",
       {{3, 3, 3, 3}, {3, 3, 3, 3}, {0, 0, 9, 9}},
       "(3,3,3,3)(3,3,3,3)(0,0,9,9)",
       "(3,3,3,3)(3,3,3,3)(0,0,9,9)"},
  };
  for (const Case& c : cases) {
    BlobTable table;
    for (const RECT& candidate : c.candidates) table.AddCandidate(candidate);
    EXPECT_EQ(Describe(table), c.beforeConsolidation) << c.name;
    table.Consolidate();
    EXPECT_EQ(Describe(table), c.after) << c.name;
  }
}

}  // namespace
}  // namespace velantor_test
