// The mouse and the keyboard as scripts read them: `the` properties, `_mouse` and `_key`,
// keyPressed(), rollOver() and cursor, at rest and after what the user did.
#include <gtest/gtest.h>

#include <string>

#include "host/input/input_model.h"
#include "host/input/input_script.h"
#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::RunTestHandler;

struct InputCase {
  const char* name;
  // --input lines, all applied before the handler runs; a sprite 3 covers (0,0)-(99,99).
  const char* input;
  const char* script;
  const char* expected;
};

std::string RunAfter(const InputCase& c) {
  input::InputModel model;
  host::Result<std::vector<input::ScriptedInput>> events =
      input::ParseInputScript(c.input, "in.txt");
  if (!events.ok()) return events.error();
  const input::SpriteFinder sprite_three = [](input::StagePoint p) {
    return p.h >= 0 && p.h < 100 && p.v >= 0 && p.v < 100 ? 3 : 0;
  };
  for (const input::ScriptedInput& e : events.value()) model.Apply(e.event, sprite_three);
  return RunTestHandler(c.script, 1, nullptr, &model.state());
}

TEST(LingoInputTest, ScriptsReadTheMouseAndTheKeys) {
  const InputCase cases[] = {
      {"at rest", "", R"(on test
  put [the mouseH, the mouseV, the mouseLoc, the clickLoc]
  put [the mouseDown, the mouseUp, the stillDown, the rightMouseDown, the rightMouseUp]
  put [the clickOn, the rollover, rollOver(3)]
  put [the key = EMPTY, the keyCode, the shiftDown, keyPressed("a"), keyPressed(0)]
end)",
       "-- [-1, -1, point(-1, -1), point(-1, -1)]\n-- [0, 1, 0, 0, 1]\n-- [0, 0, 0]\n-- [1, 0, 0, "
       "0, 0]\n"},
      {"the button held on a sprite", "frame 1: mousedown 30 40\nframe 1: move 60 70",
       R"(on test
  put [the mouseH, the mouseV, the mouseLoc, the clickLoc]
  put [the mouseDown, the mouseUp, the stillDown]
  put [the clickOn, the rollover, rollOver(3), rollOver(2), rollOver(0)]
end)",
       "-- [60, 70, point(60, 70), point(30, 40)]\n-- [1, 0, 1]\n-- [3, 3, 1, 0, 0]\n"},
      {"released off every sprite", "frame 1: click 30 40\nframe 1: move 500 5",
       "on test\n  put [the mouseDown, the clickOn, the rollover, rollOver(3)]\nend",
       "-- [0, 3, 0, 0]\n"},
      {"the right button", "frame 1: rightmousedown 500 500",
       "on test\n  put [the rightMouseDown, the rightMouseUp, the mouseDown, the clickOn]\nend",
       "-- [1, 0, 0, 0]\n"},
      {"every modifier held", "frame 1: keydown shift+ctrl+cmd+alt+a", R"(on test
  put [the key, the keyCode]
  put [the shiftDown, the controlDown, the commandDown, the optionDown]
  put [keyPressed("a"), keyPressed("A"), keyPressed(0), keyPressed(56), keyPressed("b")]
end)",
       "-- [\"A\", 0]\n-- [1, 1, 1, 1]\n-- [1, 1, 1, 1, 0]\n"},
      {"keys let go", "frame 1: key shift+left\nframe 1: key return", R"(on test
  put [the keyCode, the key = RETURN, the shiftDown, keyPressed(RETURN), keyPressed(123)]
end)",
       "-- [36, 1, 0, 0, 0]\n"},
      {"an arrow types Director's character", "frame 1: keydown left",
       "on test\n  put [charToNum(the key), the keyCode, keyPressed(123)]\nend",
       "-- [28, 123, 1]\n"},
      {"_mouse and _key", "frame 1: mousedown 30 40\nframe 1: keydown shift+b", R"(on test
  put [_mouse.mouseH, _mouse.mouseV, _mouse.mouseLoc, _mouse.clickLoc, _mouse.clickOn]
  put [_mouse.mouseDown, _mouse.mouseUp, _mouse.stillDown]
  put [_mouse.rightMouseDown, _mouse.rightMouseUp]
  put [_key.key, _key.keyCode, _key.shiftDown, _key.controlDown, _key.commandDown]
  put [_key.optionDown, _key.keyPressed("b"), _key.keyPressed(11), _key.keyPressed("c")]
end)",
       "-- [30, 40, point(30, 40), point(30, 40), 3]\n-- [1, 0, 1]\n-- [0, 1]\n-- [\"B\", 11, 1, "
       "0, 0]\n"
       "-- [0, 1, 1, 0]\n"},
      {"cursor changes nothing", "frame 1: move 5 6",
       "on test\n  cursor 200\n  cursor(-1)\n  put the mouseLoc\nend", "-- point(5, 6)\n"},
      {"keyPressed of text longer than a character", "", "on test\n  put keyPressed(\"ab\")\nend",
       "error: test.ls:2: in handler test: keyPressed needs one character or a key code, got "
       "\"ab\"\n"},
      {"keyPressed of a list", "", "on test\n  put keyPressed([])\nend",
       "error: test.ls:2: in handler test: keyPressed needs a key code or a character, got a "
       "list\n"},
      {"the mouse cannot be set", "", "on test\n  set the mouseH to 3\nend",
       "error: test.ls:2: in handler test: 'the mouseH' cannot be set: the mouse and keys say "
       "it\n"},
      {"the mouseMember at rest", "", "on test\n  put [the mouseMember, _mouse.mouseMember]\nend",
       "-- [<Void>, <Void>]\n"},
      {"the mouseMember of the sprite under the mouse", "frame 1: move 5 5", R"(on test
  put the mouseMember
  sprite(3).memberNum = 2
  put [the mouseMember, _mouse.mouseMember]
  sprite(3).memberNum = 0
  put the mouseMember
end)",
       "-- <Void>\n-- [(member 2 of castLib 1), (member 2 of castLib 1)]\n-- <Void>\n"},
      {"no mouseMember off the sprites", "frame 1: move 500 5",
       "on test\n  sprite(3).memberNum = 2\n  put the mouseMember\nend", "-- <Void>\n"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunAfter(c), c.expected);
  }
}

}  // namespace
}  // namespace host::lingo
