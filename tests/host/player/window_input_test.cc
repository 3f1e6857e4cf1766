// The window's mouse and keys on the stage: points mapped through a window of any size, buttons
// and keys turned into the input model's events.
#include "host/player/window_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player {
namespace {

TEST(WindowInputTest, WindowPointsMapToTheStagePixelDrawnThere) {
  struct Case {
    const char* name;
    int x, y, window_width, window_height;
    input::StagePoint want;
  };
  // A 320 x 240 stage in each case.
  const Case cases[] = {
      {"window of the stage's size", 17, 33, 320, 240, {17, 33}},
      {"last pixel", 319, 239, 320, 240, {319, 239}},
      {"doubled: two window pixels a stage pixel", 35, 67, 640, 480, {17, 33}},
      {"doubled, the last pixel", 639, 479, 640, 480, {319, 239}},
      {"halved", 10, 7, 160, 120, {20, 14}},
      {"stretched one way only", 99, 99, 960, 240, {33, 99}},
      {"uneven", 100, 100, 333, 250, {96, 96}},
      {"right of and below the window", 700, 500, 640, 480, {350, 250}},
      {"left of the window rounds down", -1, -3, 640, 480, {-1, -2}},
      {"far left", -640, 0, 640, 480, {-320, 0}},
      {"a window of no size keeps the point", 12, 13, 0, 0, {12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StagePointOfWindow(c.x, c.y, c.window_width, c.window_height, 320, 240), c.want);
  }
}

TEST(WindowInputTest, ButtonsAndKeysBecomeTheModelsEvents) {
  using Kind = input::InputEvent::Kind;
  struct Case {
    WindowInput::Kind kind;
    const char* key;
    Kind want;
  };
  const Case cases[] = {
      {WindowInput::Kind::kMove, "", Kind::kMove},
      {WindowInput::Kind::kLeftDown, "", Kind::kMouseDown},
      {WindowInput::Kind::kLeftUp, "", Kind::kMouseUp},
      {WindowInput::Kind::kRightDown, "", Kind::kRightMouseDown},
      {WindowInput::Kind::kRightUp, "", Kind::kRightMouseUp},
  };
  for (const Case& c : cases) {
    WindowInput given{c.kind, 100, 50, 640, 480, c.key};
    const std::optional<input::InputEvent> event = InputFromWindow(given, 320, 240);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, c.want);
    EXPECT_TRUE(event->has_point);
    EXPECT_EQ(event->point, (input::StagePoint{50, 25}));
  }
  const std::optional<input::InputEvent> down =
      InputFromWindow({WindowInput::Kind::kKeyDown, 1, 1, 640, 480, "left"}, 320, 240);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->kind, Kind::kKeyDown);
  EXPECT_FALSE(down->has_point) << "a key leaves the mouse where it is";
  EXPECT_EQ(down->key->code, 123);
  const std::optional<input::InputEvent> up =
      InputFromWindow({WindowInput::Kind::kKeyUp, 0, 0, 640, 480, "shift"}, 320, 240);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->kind, Kind::kKeyUp);
  EXPECT_EQ(up->key->modifier, input::Modifier::kShift);
  EXPECT_FALSE(
      InputFromWindow({WindowInput::Kind::kKeyDown, 0, 0, 640, 480, "capslock"}, 320, 240));
  EXPECT_FALSE(InputFromWindow({WindowInput::Kind::kKeyUp, 0, 0, 640, 480, ""}, 320, 240));
}

TEST(WindowInputTest, AFramesEventsKeepTheirOrderAndARunOfMovesCountsAsItsLast) {
  using Kind = WindowInput::Kind;
  const std::vector<WindowInput> given = {
      {Kind::kMove, 2, 2, 320, 240, ""},
      {Kind::kMove, 4, 4, 320, 240, ""},
      {Kind::kLeftDown, 6, 6, 320, 240, ""},
      {Kind::kMove, 8, 8, 320, 240, ""},
      {Kind::kKeyDown, 0, 0, 320, 240, "capslock"},
      {Kind::kMove, 10, 10, 320, 240, ""},
      {Kind::kKeyDown, 0, 0, 320, 240, "a"},
      {Kind::kMove, 12, 12, 320, 240, ""},
  };
  const std::vector<input::InputEvent> events = InputsFromWindow(given, 320, 240);
  std::string got;
  for (const input::InputEvent& e : events) {
    got += std::to_string(static_cast<int>(e.kind));
    if (e.has_point) got += "@" + std::to_string(e.point.h);
    got += " ";
  }
  // A key the model does not know drops out, and the moves on either side of it join.
  EXPECT_EQ(got, "0@4 1@6 0@10 5 0@12 ");
  EXPECT_TRUE(InputsFromWindow({}, 320, 240).empty());
}

}  // namespace
}  // namespace player
