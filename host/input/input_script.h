// The --input file: what the user does, frame by frame, for a movie played without anyone at
// the mouse. One event a line, events of one frame in the order written:
//
//   -- a comment; so is a line starting with #, and anything after " --" on a line
//   frame 30: click 120 80          mouseDown then mouseUp at (120, 80)
//   frame 31: key a                 keyDown then keyUp of "a"; "key A" holds shift for it
//   frame 32: mousedown 10 10       the left button; without a point, where the mouse is
//   frame 33: move 40 10
//   frame 33: mouseup
//   frame 34: rightclick 5 5        also rightmousedown, rightmouseup
//   frame 35: keydown shift+left    held until its keyup; keyup shift+left lets both go
//   frame 35: keyup shift+left
//
// Frame N is the Nth frame the player plays (as --frames and --out count them), whichever
// score frame that is; its events happen after its enterFrame and before its exitFrame.
// Points are stage pixels, -32768 to 32767 (off the stage is allowed). Keys are named as
// keys.h says, with modifiers before them joined by "+". Any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_result.h"
#include "host/input/input_event.h"

namespace input {

// The largest --input file read: far more than anyone writes by hand.
inline constexpr std::uint64_t kMaxInputFileBytes = std::uint64_t{16} << 20;

struct ScriptedInput {
  std::int64_t frame = 1;
  InputEvent event;
  int line = 0;
};

// The events of the text in frame order (a frame's in the order written); or "FILE:LINE:
// what is wrong" for the first line that is not an event, naming `file`.
host::Result<std::vector<ScriptedInput>> ParseInputScript(std::string_view text,
                                                          const std::string& file);

// Reads and parses the file at `path` (at most kMaxInputFileBytes).
host::Result<std::vector<ScriptedInput>> ReadInputScript(const std::string& path);

// Hands the events out frame by frame, in order.
class InputScript {
 public:
  InputScript() = default;
  explicit InputScript(std::vector<ScriptedInput> events) : events_(std::move(events)) {}

  // The events of `frame`, once; frames must be asked for in increasing order, and the events
  // of frames skipped over are dropped.
  std::span<const ScriptedInput> Take(std::int64_t frame);

 private:
  std::vector<ScriptedInput> events_;
  std::size_t next_ = 0;
};

}  // namespace input
