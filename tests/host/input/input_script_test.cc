// The --input file: each kind of line and what it stands for, the frame order, the mistakes
// and the lines that name them, and handing the events out frame by frame.
#include "host/input/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace input {
namespace {

std::string KindName(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::kMove:
      return "move";
    case InputEvent::Kind::kMouseDown:
      return "down";
    case InputEvent::Kind::kMouseUp:
      return "up";
    case InputEvent::Kind::kRightMouseDown:
      return "rdown";
    case InputEvent::Kind::kRightMouseUp:
      return "rup";
    case InputEvent::Kind::kKeyDown:
      return "keydown";
    case InputEvent::Kind::kKeyUp:
      return "keyup";
  }
  return "?";
}

// "frame:kind[ h,v][ key]" for each event, "; " between them, or the error.
std::string Describe(std::string_view text) {
  const host::Result<std::vector<ScriptedInput>> parsed = ParseInputScript(text, "in.txt");
  if (!parsed.ok()) return "error: " + parsed.error();
  std::string out;
  for (const ScriptedInput& e : parsed.value()) {
    if (!out.empty()) out += "; ";
    out += std::to_string(e.frame) + ":" + KindName(e.event.kind);
    if (e.event.has_point) {
      out += " " + std::to_string(e.event.point.h) + "," + std::to_string(e.event.point.v);
    }
    if (e.event.key != nullptr) out += " " + std::string(e.event.key->name);
    out += "@" + std::to_string(e.line);
  }
  return out;
}

struct Case {
  const char* name;
  const char* text;
  const char* want;
};

TEST(InputScriptTest, EachLineStandsForItsEvents) {
  const Case cases[] = {
      {"empty", "", ""},
      {"comments and blank lines", "-- a comment\n# another\n\n   \n\t-- indented\n", ""},
      {"move", "frame 3: move 10 20", "3:move 10,20@1"},
      {"click where it says", "frame 3: click 120 80", "3:down 120,80@1; 3:up@1"},
      {"click where the mouse is", "frame 3: click", "3:down@1; 3:up@1"},
      {"mousedown and mouseup", "frame 1: mousedown 5 6\nframe 2: mouseup 7 8",
       "1:down 5,6@1; 2:up 7,8@2"},
      {"right buttons",
       "frame 1: rightclick 1 2\nframe 2: rightmousedown\nframe 3: rightmouseup 0 0",
       "1:rdown 1,2@1; 1:rup@1; 2:rdown@2; 3:rup 0,0@3"},
      {"points off the stage and at the limits", "frame 1: move -32768 32767",
       "1:move -32768,32767@1"},
      {"key", "frame 4: key a", "4:keydown a@1; 4:keyup a@1"},
      {"a capital holds shift", "frame 4: key A",
       "4:keydown shift@1; 4:keydown a@1; 4:keyup a@1; 4:keyup shift@1"},
      {"chord, let go in reverse", "frame 4: key ctrl+shift+left",
       "4:keydown control@1; 4:keydown shift@1; 4:keydown left@1; 4:keyup left@1; "
       "4:keyup shift@1; 4:keyup control@1"},
      {"keydown and keyup", "frame 1: keydown shift+a\nframe 2: keyup a",
       "1:keydown shift@1; 1:keydown a@1; 2:keyup a@2"},
      {"the plus key", "frame 1: key +\nframe 2: key shift++",
       "1:keydown shift@1; 1:keydown =@1; 1:keyup =@1; 1:keyup shift@1; 2:keydown shift@2; "
       "2:keydown =@2; 2:keyup =@2; 2:keyup shift@2"},
      {"the hash key is no comment after the event", "frame 1: key #",
       "1:keydown shift@1; 1:keydown 3@1; 1:keyup 3@1; 1:keyup shift@1"},
      {"minus", "frame 1: key -", "1:keydown -@1; 1:keyup -@1"},
      {"a comment after the event", "frame 2: move 1 1 -- there", "2:move 1,1@1"},
      {"any case, colon apart, tabs and CRLF", "FRAME\t7 :\tClick 1 2\r\nFrame 8: KEY Space\r\n",
       "7:down 1,2@1; 7:up@1; 8:keydown space@2; 8:keyup space@2"},
      {"frames in order, a frame's lines as written",
       "frame 9: move 1 1\nframe 2: move 2 2\nframe 9: move 3 3\nframe 2: move 4 4",
       "2:move 2,2@2; 2:move 4,4@4; 9:move 1,1@1; 9:move 3,3@3"},
      {"the last frame there is", "frame 2147483647: move 0 0", "2147483647:move 0,0@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text), c.want);
  }
}

TEST(InputScriptTest, AMistakeNamesTheFileAndLine) {
  const Case cases[] = {
      {"no frame", "click 1 2",
       "error: in.txt:1: a line is 'frame N: EVENT', such as 'frame 30: click 120 80'"},
      {"frame 0", "-- ok\nframe 0: click",
       "error: in.txt:2: the frame is a whole number from 1 to 2147483647, not '0'"},
      {"frame too far", "frame 2147483648: click",
       "error: in.txt:1: the frame is a whole number from 1 to 2147483647, not '2147483648'"},
      {"frame not a number", "frame x: click",
       "error: in.txt:1: the frame is a whole number from 1 to 2147483647, not 'x'"},
      {"frame missing", "frame",
       "error: in.txt:1: the frame is a whole number from 1 to 2147483647, not ''"},
      {"no colon", "frame 3 click", "error: in.txt:1: a ':' goes after 'frame 3'"},
      {"no event", "frame 3:", "error: in.txt:1: an event goes after 'frame 3:'"},
      {"misspelt event", "frame 3: clik 1 2",
       "error: in.txt:1: unknown event 'clik' (did you mean 'click'?)"},
      {"unknown event, nothing like it", "frame 3: jump", "error: in.txt:1: unknown event 'jump'"},
      {"move without a point", "frame 3: move", "error: in.txt:1: 'move' takes a point: X Y"},
      {"half a point", "frame 3: click 4",
       "error: in.txt:1: 'click' takes nothing or a point: X Y"},
      {"three coordinates", "frame 3: mousedown 1 2 3",
       "error: in.txt:1: 'mousedown' takes nothing or a point: X Y"},
      {"a coordinate too large", "frame 3: move 32768 0",
       "error: in.txt:1: a coordinate is a whole number from -32768 to 32767, not '32768'"},
      {"a coordinate not whole", "frame 3: move 1.5 0",
       "error: in.txt:1: a coordinate is a whole number from -32768 to 32767, not '1.5'"},
      {"key without a key", "frame 3: key",
       "error: in.txt:1: 'key' takes one key, such as 'a', 'space' or 'shift+left'"},
      {"two keys", "frame 3: keydown a b",
       "error: in.txt:1: 'keydown' takes one key, such as 'a', 'space' or 'shift+left'"},
      {"unknown key", "frame 3: key spacebar",
       "error: in.txt:1: unknown key 'spacebar' (a key is a printable character, space, "
       "return, enter, tab, backspace, delete, escape, left, right, up, down, home, end, "
       "pageup, pagedown, f1 to f12, shift, control (ctrl), command (cmd), option (alt))"},
      {"not a modifier", "frame 3: key a+b",
       "error: in.txt:1: 'a' is not a modifier (shift, control, command, option)"},
      {"the first mistake wins", "frame 1: move 1 1\nframe 2: nope\nframe 3: nope",
       "error: in.txt:2: unknown event 'nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text), c.want);
  }
}

TEST(InputScriptTest, HandsOutEachFramesEventsOnce) {
  host::Result<std::vector<ScriptedInput>> parsed = ParseInputScript(
      "frame 2: move 1 1\nframe 2: move 2 2\nframe 4: move 3 3\nframe 5: move 4 4\n", "in.txt");
  ASSERT_TRUE(parsed.ok());
  InputScript script(std::move(parsed.value()));
  EXPECT_EQ(script.Take(1).size(), 0u);
  const std::span<const ScriptedInput> second = script.Take(2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].event.point, (StagePoint{1, 1}));
  EXPECT_EQ(second[1].event.point, (StagePoint{2, 2}));
  EXPECT_EQ(script.Take(2).size(), 0u) << "a frame's events come once";
  // Frame 4 was never played: its events are dropped, not delivered late.
  const std::span<const ScriptedInput> fifth = script.Take(5);
  ASSERT_EQ(fifth.size(), 1u);
  EXPECT_EQ(fifth[0].event.point, (StagePoint{4, 4}));
  EXPECT_EQ(script.Take(6).size(), 0u);
}

TEST(InputScriptTest, ReadsTheFileOrSaysWhyNot) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velantor-input-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "in.txt").string();
  std::ofstream(file) << "frame 1: click 3 4\nframe 2: what\n";
  const host::Result<std::vector<ScriptedInput>> bad = ReadInputScript(file);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), file + ":2: unknown event 'what'");
  std::ofstream(file) << "frame 1: click 3 4\n";
  const host::Result<std::vector<ScriptedInput>> good = ReadInputScript(file);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good.value().size(), 2u);
  const host::Result<std::vector<ScriptedInput>> folder_given = ReadInputScript(folder.string());
  ASSERT_FALSE(folder_given.ok());
  EXPECT_EQ(folder_given.error(), "cannot read " + folder.string() + ": is a folder, not a file");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(ReadInputScript(file).ok());
}

}  // namespace
}  // namespace input
