// The maskEdit methods through the real dispatch path, and the passes as the mask methods run
// them over the frame store's planes: their fixed order, nothing run when every setting is 0,
// and nothing touched before a capture, on a frame with no cells or outside the frame.
#include "masking/refinement_passes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "capture/frame_store.h"
#include "masking/refinement_settings.h"
#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

using host::Value;

struct Settings {
  std::int32_t closeHoles = 0, growShrink = 0, makeOutline = 0, makesmooth = 0;
};

void Apply(const Settings& s) {
  velantor::LibraryFrameStore().refinement.close_holes = s.closeHoles;
  velantor::LibraryFrameStore().refinement.grow_shrink = s.growShrink;
  velantor::LibraryFrameStore().refinement.outline_width = s.makeOutline;
  velantor::LibraryFrameStore().refinement.soft_edge = s.makesmooth;
}

// Every cell of both frame-store planes, frame or not, from a pattern of its own.
void FillWholePlanes(std::uint8_t maskSeed, std::uint8_t mask2Seed) {
  for (int x = 0; x < velantor::kMaxFrameWidth; ++x) {
    for (int y = 0; y < velantor::kMaxFrameHeight; ++y) {
      velantor::LibraryFrameStore().mask_cells[x][y] =
          static_cast<std::uint8_t>(maskSeed + x * 7 + y * 3);
      velantor::LibraryFrameStore().scratch_cells[x][y] =
          static_cast<std::uint8_t>(mask2Seed + x * 5 + y * 11);
    }
  }
}

std::vector<std::uint8_t> Snapshot(const std::uint8_t (&plane)[640][480]) {
  return std::vector<std::uint8_t>(&plane[0][0], &plane[0][0] + sizeof plane);
}

// The frame's cells of `mask` as text: line k is stored row k; '.' is 0, digits their value,
// '*' above 9.
std::vector<std::string> FrameMaskRows() {
  std::vector<std::string> rows;
  for (int y = 0; y < velantor::LibraryFrameStore().height; ++y) {
    std::string row;
    for (int x = 0; x < velantor::LibraryFrameStore().width; ++x) {
      const int v = velantor::LibraryFrameStore().mask_cells[x][y];
      row += v == 0 ? '.' : (v <= 9 ? static_cast<char>('0' + v) : '*');
    }
    rows.push_back(row);
  }
  return rows;
}

void DrawFrameMask(const std::vector<std::string>& rows) {
  for (int y = 0; y < velantor::LibraryFrameStore().height; ++y) {
    for (int x = 0; x < velantor::LibraryFrameStore().width; ++x) {
      velantor::LibraryFrameStore().mask_cells[x][y] =
          rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
    }
  }
}

using RefinementPassesTest = XtraTest;

TEST_F(RefinementPassesTest, TouchesNothingBeforeACaptureOrOnAFrameWithoutCells) {
  ASSERT_EQ(velantor::LibraryFrameStore().width, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().height, 0);
  Apply(Settings{1, 2, 1, 1});
  FillWholePlanes(1, 2);
  const std::vector<std::uint8_t> mask = Snapshot(velantor::LibraryFrameStore().mask_cells);
  const std::vector<std::uint8_t> mask2 = Snapshot(velantor::LibraryFrameStore().scratch_cells);
  velantor::RunRefinementPasses(velantor::LibraryFrameStore());
  EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().mask_cells), mask);
  EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().scratch_cells), mask2);
  // A format larger than the planes leaves an empty 0 x 0 frame.
  EXPECT_FALSE(velantor::LibraryFrameStore().SetGeometry(641, 480, 3) ==
               velantor::FormatVerdict::kFits);
  velantor::RunRefinementPasses(velantor::LibraryFrameStore());
  EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().mask_cells), mask);
  EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().scratch_cells), mask2);
}

TEST_F(RefinementPassesTest, SettersStoreTheirArgumentUncheckedOrKeepTheSetting) {
  struct Setter {
    MoaLong selector;
    std::int32_t* setting;
  };
  const Setter setters[] = {
      {velantor::kSelectorMaskEditCloseHoles,
       &velantor::LibraryFrameStore().refinement.close_holes},
      {velantor::kSelectorMaskEditGrowShrink,
       &velantor::LibraryFrameStore().refinement.grow_shrink},
      {velantor::kSelectorMaskEditMakeOutline,
       &velantor::LibraryFrameStore().refinement.outline_width},
      {velantor::kSelectorMaskEditSoftEdge, &velantor::LibraryFrameStore().refinement.soft_edge}};
  Value cam = NewInstance();
  for (const Setter& setter : setters) {
    for (std::int32_t value : {5, -3, 2, INT_MAX, INT_MIN, 0, 9}) {
      SCOPED_TRACE(::testing::Message() << "selector " << setter.selector << " " << value);
      const host::CallResult result = CallMethod(cam, setter.selector, {Int(value)});
      EXPECT_EQ(result.code, kMoaErr_NoErr);
      EXPECT_EQ(result.result.kind(), host::ValueKind::kVoid);
      EXPECT_EQ(*setter.setting, value);
    }
    // 9 stays through a text that does not convert and through a missing argument.
    EXPECT_EQ(CallMethod(cam, setter.selector, {Value::Adopt(host::MakeString("wide"))}).code,
              kMoaErr_NoErr);
    EXPECT_EQ(CallMethod(cam, setter.selector).code, kMoaErr_NoErr);
    EXPECT_EQ(*setter.setting, 9);
  }
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

TEST_F(RefinementPassesTest, RunInTheirFixedOrder) {
  const std::vector<std::string> loneCell = {".........", ".........", ".........",
                                             ".........", "....#....", ".........",
                                             ".........", ".........", "........."};
  struct Case {
    const char* what;
    Settings settings;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"close holes removes the speck before grow could save it",
       {1, 1, 0, 0},
       {".........", ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", "........."}},
      {"the outline of the grown plus: only cells next to a 1 and no other foreground",
       {0, 1, 1, 0},
       {".........", ".........", "....#....", ".........", "..#...#..", ".........", "....#....",
        ".........", "........."}},
      {"every pass: close holes -1 changes nothing, then grow, outline, soft edge",
       {-1, 1, 1, 1},
       {".........", "...111...", "...111...", ".1121211.", ".111.111.", ".1121211.", "...111...",
        "...111...", "........."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareFrameStore(9, 9, 3);
    DrawFrameMask(loneCell);
    Apply(c.settings);
    velantor::RunRefinementPasses(velantor::LibraryFrameStore());
    EXPECT_EQ(FrameMaskRows(), Digits(c.after));
  }
}

TEST_F(RefinementPassesTest, EveryNonzeroSoftEdgeSettingSwitchesItOn) {
  for (std::int32_t yesOrNo : {1, 2, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(yesOrNo);
    PrepareFrameStore(5, 5, 3);
    DrawFrameMask({".....", ".....", "..#..", ".....", "....."});
    Apply(Settings{0, 0, 0, yesOrNo});
    velantor::RunRefinementPasses(velantor::LibraryFrameStore());
    EXPECT_EQ(FrameMaskRows(), Digits({".....", ".###.", ".###.", ".###.", "....."}));
  }
}

TEST_F(RefinementPassesTest, GrowCountsAddUpUnderTheSoftEdge) {
  PrepareFrameStore(7, 7, 4);
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) velantor::LibraryFrameStore().mask_cells[x][y] = 1;
  }
  Apply(Settings{0, 1, 0, 1});
  velantor::RunRefinementPasses(velantor::LibraryFrameStore());
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[3][3], 45);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[1][1], 4 * 5 + 5 * 1);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[0][0], 9);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[6][3], 9);
}

TEST_F(RefinementPassesTest, WithEverySettingOffNoPassRuns) {
  PrepareFrameStore(9, 9, 3);
  FillWholePlanes(3, 4);
  const std::vector<std::uint8_t> mask = Snapshot(velantor::LibraryFrameStore().mask_cells);
  const std::vector<std::uint8_t> mask2 = Snapshot(velantor::LibraryFrameStore().scratch_cells);
  // Outline widths of 0 or less run no pass either.
  for (std::int32_t outline : {0, -1, INT_MIN}) {
    Apply(Settings{0, 0, outline, 0});
    velantor::RunRefinementPasses(velantor::LibraryFrameStore());
    EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().mask_cells), mask);
    EXPECT_EQ(Snapshot(velantor::LibraryFrameStore().scratch_cells), mask2);
  }
}

TEST_F(RefinementPassesTest, MatchTheReferencesAndStayInsideTheFrame) {
  struct Case {
    int w, h;
    Settings settings;
  };
  const Case cases[] = {
      {640, 480, {3, 2, 1, 1}},  {640, 480, {-200, -1, 3, 5}}, {322, 240, {1, 0, 2, 0}},
      {161, 120, {7, -2, 0, 1}}, {5, 3, {1, 1, 1, 1}},         {1, 480, {2, 1, 1, -1}},
      {640, 1, {128, 3, 1, 2}},  {33, 67, {2, 5, 2, 1}},
  };
  std::mt19937 rng(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    PrepareFrameStore(c.w, c.h, 3);
    Apply(c.settings);
    FillWholePlanes(5, 6);
    for (int x = 0; x < c.w; ++x) {
      for (int y = 0; y < c.h; ++y)
        velantor::LibraryFrameStore().mask_cells[x][y] = static_cast<std::uint8_t>(rng() % 2);
    }
    const std::vector<std::uint8_t> start = Snapshot(velantor::LibraryFrameStore().mask_cells);
    const std::vector<std::uint8_t> start2 = Snapshot(velantor::LibraryFrameStore().scratch_cells);
    velantor::RunRefinementPasses(velantor::LibraryFrameStore());
    const std::vector<std::uint8_t> fast = Snapshot(velantor::LibraryFrameStore().mask_cells);
    const std::vector<std::uint8_t> fast2 = Snapshot(velantor::LibraryFrameStore().scratch_cells);

    std::memcpy(velantor::LibraryFrameStore().mask_cells, start.data(), start.size());
    std::memcpy(velantor::LibraryFrameStore().scratch_cells, start2.data(), start2.size());
    velantor::RunRefinementPasses_Reference(velantor::FramePlanes(velantor::LibraryFrameStore()),
                                            velantor::LibraryFrameStore().refinement);
    EXPECT_EQ(fast, Snapshot(velantor::LibraryFrameStore().mask_cells));
    EXPECT_EQ(fast2, Snapshot(velantor::LibraryFrameStore().scratch_cells));

    for (int x = 0; x < 640; ++x) {
      for (int y = 0; y < 480; ++y) {
        if (x < c.w && y < c.h) continue;
        const std::size_t i = static_cast<std::size_t>(x) * 480 + static_cast<std::size_t>(y);
        ASSERT_EQ(fast[i], start[i]) << x << "," << y;
        ASSERT_EQ(fast2[i], start2[i]) << x << "," << y;
      }
    }
  }
}

TEST_F(RefinementPassesTest, MaskRemoveColorRefinesWhatItClassified) {
  Value cam = NewInstance();
  PrepareFrameStore(9, 9, 3);
  std::vector<std::uint8_t> frame(
      static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes), 0);
  std::memset(&frame[4 * static_cast<std::size_t>(velantor::LibraryFrameStore().stride) + 4 * 3],
              255, 3);
  Deliver(frame);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorMaskEditGrowShrink, {Int(1)}).code, kMoaErr_NoErr);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorMaskEditMakeOutline, {Int(1)}).code, kMoaErr_NoErr);
  // Black at tolerance 0 is the key: the white pixel alone is foreground.
  EXPECT_EQ(
      CallMethod(cam, velantor::kSelectorMaskRemoveColor, {Int(0), Int(0), Int(0), Int(0)}).code,
      kMoaErr_NoErr);
  EXPECT_EQ(FrameMaskRows(),
            Digits({".........", ".........", "....#....", ".........", "..#...#..", ".........",
                    "....#....", ".........", "........."}));
}

}  // namespace
}  // namespace velantor_test
