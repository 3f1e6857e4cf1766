// Clipping, nearest-neighbour stretching and drawing order, the geometry the compositor and its
// reference share.
#include "host/stage/sprite_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace stage {
namespace {

TEST(SpritePlacementTest, VisiblePartClipsAnyRectangleToTheStage) {
  struct Case {
    const char* name;
    StageRect rect;
    StageSpan want;
  };
  const Case cases[] = {
      {"inside", {2, 3, 10, 8}, {2, 3, 10, 8}},
      {"over the top left corner", {-5, -7, 4, 2}, {0, 0, 4, 2}},
      {"over the bottom right corner", {15, 8, 40, 90}, {15, 8, 20, 10}},
      {"larger than the stage", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 20, 10}},
      {"left of the stage", {-30, 0, 0, 10}, {}},
      {"below the stage", {0, 10, 20, 30}, {}},
      {"empty", {5, 5, 5, 9}, {}},
      {"right before left", {9, 2, 3, 6}, {}},
      {"bottom before top", {2, 6, 9, 1}, {}},
      {"far away at the limits", {INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StageSpan got = VisiblePart(c.rect, 20, 10);
    if (c.want.empty()) {
      EXPECT_TRUE(got.empty());
    } else {
      EXPECT_EQ(got.left, c.want.left);
      EXPECT_EQ(got.top, c.want.top);
      EXPECT_EQ(got.right, c.want.right);
      EXPECT_EQ(got.bottom, c.want.bottom);
    }
  }
}

TEST(SpritePlacementTest, SourceIndexIsNearestNeighbour) {
  struct Case {
    const char* name;
    std::int32_t rectStart;
    std::int64_t rectSize;
    int bitmapSize;
    std::vector<int> want;  // for stage columns rectStart, rectStart + 1, ...
  };
  const Case cases[] = {
      {"same size", 3, 4, 4, {0, 1, 2, 3}}, {"doubled", -2, 6, 3, {0, 0, 1, 1, 2, 2}},
      {"halved", 0, 3, 6, {0, 2, 4}},       {"one pixel spread", 5, 4, 1, {0, 0, 0, 0}},
      {"uneven", 0, 5, 3, {0, 0, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> got;
    for (int k = 0; k < static_cast<int>(c.want.size()); ++k) {
      got.push_back(SourceIndex(c.rectStart + k, c.rectStart, c.rectSize, c.bitmapSize));
    }
    EXPECT_EQ(got, c.want);
  }
  // A rectangle as wide as 32 bits allow: the last stage column still maps inside the bitmap.
  const std::int64_t widest = static_cast<std::int64_t>(INT_MAX) - INT_MIN;
  EXPECT_EQ(SourceIndex(INT_MAX - 1, INT_MIN, widest, 64), 63);
}

TEST(SpritePlacementTest, SpritesDrawByLocZThenChannel) {
  std::vector<SpriteChannel> sprites(5);
  const int channels[] = {3, 1, 2, 4, 1};
  const int locZs[] = {0, 5, 0, -1, 5};
  for (int i = 0; i < 5; ++i) {
    sprites[i].channel = channels[i];
    sprites[i].locZ = locZs[i];
  }
  std::vector<std::size_t> order;
  DrawingOrder(sprites, &order);
  // locZ -1: index 3; locZ 0: channel 2 (index 2), then 3 (index 0); locZ 5: channel 1 twice,
  // in the order given (indices 1, 4).
  EXPECT_EQ(order, (std::vector<std::size_t>{3, 2, 0, 1, 4}));
}

}  // namespace
}  // namespace stage
