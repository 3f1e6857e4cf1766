// marker(), label() and the frameLabel: the labels as scripts find them.
#include "host/lingo/score_frames.h"

#include <gtest/gtest.h>

namespace host::lingo {
namespace {

TEST(ScoreFramesTest, MarkersCountLabelsFromTheCurrentOne) {
  ScoreFrames frames;
  frames.last_frame = 40;
  frames.labels = {{5, "a"}, {10, "b"}, {20, "c"}};
  const struct {
    int current;
    int n;
    int marker;
  } cases[] = {
      // Before the first label, frame 1 stands in for one.
      {1, 0, 1},   {3, 0, 1},   {3, 1, 5},   {3, -1, 1},  {3, 2, 10},
      {5, 0, 5},   {7, 0, 5},   {7, 1, 10},  {7, -1, 1},  {12, -1, 5},
      {12, 1, 20}, {25, 0, 20}, {25, 1, 20}, {25, -9, 1}, {12, 9, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("marker(" + std::to_string(c.n) + ") on frame " + std::to_string(c.current));
    EXPECT_EQ(frames.Marker(c.current, c.n), c.marker);
  }
  EXPECT_EQ(frames.LabelFrame("B"), 10);
  EXPECT_EQ(frames.LabelFrame("d"), 0);
  EXPECT_EQ(frames.LabelOf(20), "c");
  EXPECT_EQ(frames.LabelOf(21), "");
}

TEST(ScoreFramesTest, ALabelOnFrameOneIsTheFirstMarker) {
  ScoreFrames frames;
  frames.labels = {{1, "start"}, {8, "end"}};
  EXPECT_EQ(frames.Marker(4, -1), 1);
  EXPECT_EQ(frames.Marker(4, 0), 1);
  EXPECT_EQ(frames.Marker(4, 1), 8);
  EXPECT_EQ(frames.Marker(9, -1), 1);
  // No labels at all: every marker is frame 1.
  EXPECT_EQ(ScoreFrames{}.Marker(6, 1), 1);
}

}  // namespace
}  // namespace host::lingo
