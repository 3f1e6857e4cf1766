// What the user does, turned into Lingo's events and the state scripts read: rollover,
// presses and releases on and off sprites, keys and their modifiers.
#include "host/input/input_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/input/input_script.h"

namespace input {
namespace {

// Sprite 1 covers (0,0)-(49,49), sprite 2 (100,0)-(149,49); elsewhere there is none.
int TwoSprites(StagePoint p) {
  if (p.v < 0 || p.v >= 50) return 0;
  if (p.h >= 0 && p.h < 50) return 1;
  if (p.h >= 100 && p.h < 150) return 2;
  return 0;
}

// Applies the --input lines (all of frame 1) and answers the events, "name channel" with a "!"
// for those that go to the sprite alone, "; " between them.
std::string Play(InputModel& model, const std::string& lines, const SpriteFinder& finder) {
  host::Result<std::vector<ScriptedInput>> parsed = ParseInputScript(lines, "in.txt");
  if (!parsed.ok()) return "error: " + parsed.error();
  std::string out;
  for (const ScriptedInput& scripted : parsed.value()) {
    for (const LingoEvent& e : model.Apply(scripted.event, finder)) {
      if (!out.empty()) out += "; ";
      out += std::string(e.name) + " " + std::to_string(e.channel) + (e.sprite_only ? "!" : "");
    }
  }
  return out;
}

TEST(InputModelTest, SendsDirectorsEventsToTheRightSprites) {
  struct Case {
    const char* name;
    const char* lines;
    const char* want;
  };
  const Case cases[] = {
      {"moving over nothing", "frame 1: move 70 10\nframe 1: move 70 90", ""},
      {"entering, moving within, leaving",
       "frame 1: move 10 10\nframe 1: move 20 20\nframe 1: move 70 10",
       "mouseEnter 1!; mouseLeave 1!"},
      {"from one sprite straight onto another", "frame 1: move 10 10\nframe 1: move 120 10",
       "mouseEnter 1!; mouseLeave 1!; mouseEnter 2!"},
      {"a click on a sprite", "frame 1: click 10 10", "mouseEnter 1!; mouseDown 1; mouseUp 1"},
      {"a click on the stage", "frame 1: click 70 70", "mouseDown 0; mouseUp 0"},
      {"released off the sprite pressed",
       "frame 1: mousedown 10 10\nframe 1: move 70 10\nframe 1: mouseup",
       "mouseEnter 1!; mouseDown 1; mouseLeave 1!; mouseUpOutside 1!"},
      {"released over another sprite", "frame 1: mousedown 10 10\nframe 1: mouseup 120 10",
       "mouseEnter 1!; mouseDown 1; mouseLeave 1!; mouseEnter 2!; mouseUpOutside 1!"},
      {"dragged out and back",
       "frame 1: mousedown 10 10\nframe 1: move 70 10\nframe 1: mouseup 5 5",
       "mouseEnter 1!; mouseDown 1; mouseLeave 1!; mouseEnter 1!; mouseUp 1"},
      {"pressed on the stage, released on a sprite",
       "frame 1: mousedown 70 10\nframe 1: mouseup 10 10", "mouseDown 0; mouseEnter 1!; mouseUp 0"},
      {"a second press while down only moves",
       "frame 1: mousedown 10 10\nframe 1: mousedown 120 10\nframe 1: mouseup",
       "mouseEnter 1!; mouseDown 1; mouseLeave 1!; mouseEnter 2!; mouseUpOutside 1!"},
      {"a release while up only moves", "frame 1: mouseup 10 10", "mouseEnter 1!"},
      {"right click on a sprite", "frame 1: rightclick 120 10",
       "mouseEnter 2!; rightMouseDown 2; rightMouseUp 2"},
      {"right button released elsewhere",
       "frame 1: rightmousedown 120 10\nframe 1: rightmouseup 70 10",
       "mouseEnter 2!; rightMouseDown 2; mouseLeave 2!; rightMouseUp 0"},
      {"a key goes to the frame and movie scripts", "frame 1: move 10 10\nframe 1: key a",
       "mouseEnter 1!; keyDown 0; keyUp 0"},
      {"modifiers alone send nothing", "frame 1: key shift+a", "keyDown 0; keyUp 0"},
      {"a held key pressed again repeats",
       "frame 1: keydown a\nframe 1: keydown a\nframe 1: keyup a", "keyDown 0; keyDown 0; keyUp 0"},
      {"a key let go that was not held", "frame 1: keyup a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputModel model;
    EXPECT_EQ(Play(model, c.lines, TwoSprites), c.want);
  }
}

TEST(InputModelTest, KeepsWhatScriptsRead) {
  InputModel model;
  const InputState& state = model.state();
  EXPECT_EQ(state.mouse, (StagePoint{-1, -1}));
  EXPECT_EQ(state.click_on, 0);
  EXPECT_EQ(state.last_key, "");

  Play(model, "frame 1: mousedown 120 20\nframe 1: move 10 10", TwoSprites);
  EXPECT_TRUE(state.mouse_down);
  EXPECT_EQ(state.mouse, (StagePoint{10, 10}));
  EXPECT_EQ(state.rollover, 1);
  EXPECT_EQ(state.click_on, 2);
  EXPECT_EQ(state.click_loc, (StagePoint{120, 20}));

  Play(model, "frame 1: mouseup\nframe 1: rightmousedown 70 70", TwoSprites);
  EXPECT_FALSE(state.mouse_down);
  EXPECT_TRUE(state.right_mouse_down);
  EXPECT_EQ(state.rollover, 0);
  EXPECT_EQ(state.click_on, 2) << "only the left button clicks";

  Play(model, "frame 1: keydown shift+ctrl+b", TwoSprites);
  EXPECT_EQ(state.last_key, "B");
  EXPECT_EQ(state.last_key_code, 11);
  EXPECT_TRUE(state.Holds(Modifier::kShift));
  EXPECT_TRUE(state.Holds(Modifier::kControl));
  EXPECT_FALSE(state.Holds(Modifier::kOption));
  EXPECT_TRUE(state.Holds(11));

  Play(model, "frame 1: keyup shift\nframe 1: key 1", TwoSprites);
  EXPECT_EQ(state.last_key, "1") << "shift let go types the plain character";
  EXPECT_TRUE(state.Holds(11)) << "b is still held";
  EXPECT_FALSE(state.Holds(18)) << "1 was let go";
  EXPECT_FALSE(state.Holds(-1));
  EXPECT_FALSE(state.Holds(kKeyCodeCount));
}

TEST(InputModelTest, EachFrameSettlesTheRolloverAndSendsMouseWithin) {
  InputModel model;
  StagePoint sprite_at_left{0, 0};
  // A sprite 10 pixels wide that the test moves under a still mouse.
  const SpriteFinder moving = [&sprite_at_left](StagePoint p) {
    return p.v >= 0 && p.v < 10 && p.h >= sprite_at_left.h && p.h < sprite_at_left.h + 10 ? 7 : 0;
  };
  EXPECT_TRUE(model.Within().empty()) << "nothing under a mouse that never moved";
  Play(model, "frame 1: move 5 5", moving);
  EXPECT_EQ(model.Within(), (std::vector<LingoEvent>{{"mouseWithin", 7, true}}));
  EXPECT_TRUE(model.Settle(moving).empty()) << "nothing moved";
  sprite_at_left.h = 20;
  EXPECT_EQ(model.Settle(moving), (std::vector<LingoEvent>{{"mouseLeave", 7, true}}));
  EXPECT_TRUE(model.Within().empty());
  sprite_at_left.h = 0;
  EXPECT_EQ(model.Settle(moving), (std::vector<LingoEvent>{{"mouseEnter", 7, true}}));
  EXPECT_EQ(model.state().rollover, 7);
  // Without a finder no sprite is ever under the mouse.
  EXPECT_EQ(model.Settle(SpriteFinder()), (std::vector<LingoEvent>{{"mouseLeave", 7, true}}));
}

}  // namespace
}  // namespace input
