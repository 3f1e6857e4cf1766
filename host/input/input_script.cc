/*
 * Parses the --input text into ScriptedInput records and hands them out frame by frame.
 * ParseInputScript splits the text into lines, Words cuts each line into words up to a comment,
 * and a LineReader made for that line checks the "frame N:" part and the action, then Mouse or
 * Keys appends one or more events tagged with the frame and the line number. The first bad line
 * stops parsing with a "FILE:LINE: message" error. A stable sort by frame keeps each frame's
 * events in written order, and InputScript::Take walks forward through that sorted list.
 */
#include "host/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "host/imaging/limited_file.h"
#include "host/loader/closest_name.h"
#include "host/whole_number.h"

namespace input {
namespace {

using Kind = InputEvent::Kind;

// The bounds of a 16-bit signed number; both fit in int, so the casts in Mouse keep the parsed
// value.
constexpr int kMostCoordinate = 32767;
constexpr int kLeastCoordinate = -32768;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// '\r' counts as a blank, so the carriage return of a CRLF line end is dropped with the other
// blanks.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, up to a word that starts a comment ("--...").
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Only trailing blanks were left, so there are no more words.
    if (i == start) break;
    const std::string_view word = line.substr(start, i - start);
    // A word that begins with "--" ends the line, so "move 1 2 --note" keeps three words; a "--"
    // inside a word, as in "a--b", does not.
    if (word.starts_with("--")) break;
    words.push_back(word);
  }
  return words;
}

// The actions and the event or events each stands for.
struct Action {
  std::string_view name;
  // kPoint needs "X Y", kOptionalPoint takes that or nothing, and kKey takes one chord.
  enum class Takes { kPoint, kOptionalPoint, kKey } takes;
  Kind first;
  // A second event right after the first (click, key), or none.
  bool has_second;
  // Read only when has_second is set; the entries without a second event fill it with kMove.
  Kind second;
};

// The names are lowercase because ActionNamed compares them with the lowered word.
constexpr Action kActions[] = {
    {"move", Action::Takes::kPoint, Kind::kMove, false, Kind::kMove},
    {"mousedown", Action::Takes::kOptionalPoint, Kind::kMouseDown, false, Kind::kMove},
    {"mouseup", Action::Takes::kOptionalPoint, Kind::kMouseUp, false, Kind::kMove},
    {"click", Action::Takes::kOptionalPoint, Kind::kMouseDown, true, Kind::kMouseUp},
    {"rightmousedown", Action::Takes::kOptionalPoint, Kind::kRightMouseDown, false, Kind::kMove},
    {"rightmouseup", Action::Takes::kOptionalPoint, Kind::kRightMouseUp, false, Kind::kMove},
    {"rightclick", Action::Takes::kOptionalPoint, Kind::kRightMouseDown, true, Kind::kRightMouseUp},
    {"keydown", Action::Takes::kKey, Kind::kKeyDown, false, Kind::kMove},
    {"keyup", Action::Takes::kKey, Kind::kKeyUp, false, Kind::kMove},
    {"key", Action::Takes::kKey, Kind::kKeyDown, true, Kind::kKeyUp},
};

// The actions' names, for the nearest one to a slip.
const std::vector<std::string_view>& ActionNames() {
  // Built once, on first use, in the order of kActions.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Action& action : kActions) all.push_back(action.name);
    return all;
  }();
  return names;
}

const Action* ActionNamed(std::string_view word) {
  // Lowering the word makes "Click" and "CLICK" both find "click".
  const std::string lower = Lower(word);
  for (const Action& action : kActions) {
    if (action.name == lower) return &action;
  }
  return nullptr;
}

// The keys a chord like "ctrl+shift+a" holds, modifiers first; "+" alone is the plus key.
host::Result<std::vector<const Key*>> ParseChord(std::string_view text) {
  std::vector<const Key*> keys;
  for (;;) {
    const std::size_t plus = text.find('+');
    // "+" as the last part (or the whole) is the key itself.
    if (plus == std::string_view::npos || plus == 0 || plus + 1 == text.size()) break;
    const std::string_view part = text.substr(0, plus);
    const std::optional<NamedKey> modifier = KeyNamed(part);
    // A name that is a key but not a modifier, such as the "a" of "a+b", is refused here.
    if (!modifier || modifier->key->modifier == Modifier::kNone) {
      return host::HostError{"'" + std::string(part) +
                             "' is not a modifier (shift, control, command, option)"};
    }
    keys.push_back(modifier->key);
    text = text.substr(plus + 1);
  }
  const std::optional<NamedKey> key = KeyNamed(text);
  if (!key) {
    return host::HostError{"unknown key '" + std::string(text) + "' (a key is " +
                           std::string(KeyNameList()) + ")"};
  }
  // "A" and "!" are typed with shift.
  const Key* shift = KeyNamed("shift")->key;
  // "A" names the a key with shifted set, so shift is added unless the chord has it already: "A"
  // gives shift then a, and "shift+A" still holds a single shift.
  if (key->shifted && std::find(keys.begin(), keys.end(), shift) == keys.end()) {
    keys.push_back(shift);
  }
  // The named key goes last, after its modifiers, so it is pressed after them.
  keys.push_back(key->key);
  return keys;
}

// Made for one line: it keeps the file name and the line number for its messages and for each
// event it appends.
class LineReader {
 public:
  LineReader(const std::string& file, int line) : file_(file), line_(line) {}

  host::Status Read(const std::vector<std::string_view>& words, std::vector<ScriptedInput>* out) {
    // "frame 30:" or "frame 30 :".
    if (words.empty() || Lower(words[0]) != "frame") {
      return Fail("a line is 'frame N: EVENT', such as 'frame 30: click 120 80'");
    }
    std::size_t next = 1;
    // A line of only "frame" leaves the number empty.
    std::string_view number = next < words.size() ? words[next++] : std::string_view();
    bool colon = number.ends_with(':');
    if (colon) number.remove_suffix(1);
    // Accepts the colon attached, as in "30:", or as a word of its own, as in "30 :".
    if (!colon && next < words.size() && words[next] == ":") {
      colon = true;
      ++next;
    }
    std::int64_t frame = 0;
    if (!host::ParseWholeNumber(number, 1, std::numeric_limits<std::int32_t>::max(), &frame)) {
      return Fail("the frame is a whole number from 1 to 2147483647, not '" + std::string(number) +
                  "'");
    }
    // The number is checked before the colon, so "frame x" is reported for its number.
    if (!colon) return Fail("a ':' goes after 'frame " + std::string(number) + "'");
    if (next >= words.size())
      return Fail("an event goes after 'frame " + std::string(number) + ":'");
    const std::string_view verb = words[next++];
    const Action* action = ActionNamed(verb);
    if (action == nullptr) {
      // When ClosestName answers empty, the message leaves out the suggestion.
      const std::string closest = host::ClosestName(Lower(verb), ActionNames());
      return Fail("unknown event '" + std::string(verb) + "'" +
                  (closest.empty() ? "" : " (did you mean '" + closest + "'?)"));
    }
    // The words after the action; any comment was already cut off by Words.
    const std::vector<std::string_view> args(words.begin() + static_cast<std::ptrdiff_t>(next),
                                             words.end());
    return action->takes == Action::Takes::kKey ? Keys(*action, args, frame, out)
                                                : Mouse(*action, args, frame, out);
  }

 private:
  host::Status Mouse(const Action& action, const std::vector<std::string_view>& args,
                     std::int64_t frame, std::vector<ScriptedInput>* out) {
    const bool needs = action.takes == Action::Takes::kPoint;
    // Exactly two arguments, or none when the point is optional: "move" with none fails, and so
    // does any action with one or three.
    if (args.size() != 2 && (needs || !args.empty())) {
      return Fail("'" + std::string(action.name) + "' takes " + (needs ? "" : "nothing or ") +
                  "a point: X Y");
    }
    InputEvent event;
    event.kind = action.first;
    if (args.size() == 2) {
      std::int64_t h = 0;
      std::int64_t v = 0;
      // Both numbers share the same bounds, and the first one out of range or unreadable is the
      // one named in the message.
      for (const auto& [text, value] : {std::pair{args[0], &h}, std::pair{args[1], &v}}) {
        if (!host::ParseWholeNumber(text, kLeastCoordinate, kMostCoordinate, value)) {
          return Fail("a coordinate is a whole number from -32768 to 32767, not '" +
                      std::string(text) + "'");
        }
      }
      event.has_point = true;
      event.point = {static_cast<int>(h), static_cast<int>(v)};
    }
    out->push_back({frame, event, line_});
    if (action.has_second) {
      // The release happens where the press did.
      event.kind = action.second;
      event.has_point = false;
      out->push_back({frame, event, line_});
    }
    return host::Done{};
  }

  host::Status Keys(const Action& action, const std::vector<std::string_view>& args,
                    std::int64_t frame, std::vector<ScriptedInput>* out) {
    if (args.size() != 1) {
      return Fail("'" + std::string(action.name) + "' takes one key, such as 'a', 'space' or " +
                  "'shift+left'");
    }
    const host::Result<std::vector<const Key*>> chord = ParseChord(args[0]);
    if (!chord.ok()) return Fail(chord.error());
    const auto add = [&](Kind kind, const Key* key) {
      InputEvent event;
      event.kind = kind;
      event.key = key;
      out->push_back({frame, event, line_});
    };
    const std::vector<const Key*>& keys = chord.value();
    // Pressed in order, let go in the reverse order.
    if (action.first == Kind::kKeyDown) {
      for (const Key* key : keys) add(Kind::kKeyDown, key);
    }
    if (action.first == Kind::kKeyUp || action.has_second) {
      for (auto key = keys.rbegin(); key != keys.rend(); ++key) add(Kind::kKeyUp, *key);
    }
    return host::Done{};
  }

  host::Status Fail(const std::string& message) const {
    // Every message starts "FILE:LINE: ", naming the line this reader was made for.
    return host::HostError{file_ + ":" + std::to_string(line_) + ": " + message};
  }

  // A reference to the caller's string, which outlives the reader because the reader lasts only
  // one Read.
  const std::string& file_;
  int line_;
};

}  // namespace

host::Result<std::vector<ScriptedInput>> ParseInputScript(std::string_view text,
                                                          const std::string& file) {
  std::vector<ScriptedInput> events;
  int line_number = 0;
  while (!text.empty()) {
    // Splits on '\n' only. A last line without '\n' is still read, and a trailing '\n' adds no
    // empty line because the loop stops when the text runs out.
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted for every line, blank and comment lines too, so messages give the line as it stands
    // in the file.
    ++line_number;
    const std::vector<std::string_view> words = Words(line);
    // A first word that starts with '#' makes the whole line a comment, as in "#frame" or "  #
    // note".
    if (words.empty() || words[0].starts_with('#')) continue;
    const host::Status read = LineReader(file, line_number).Read(words, &events);
    if (!read.ok()) return host::HostError{read.error()};
  }
  // Being stable keeps two "frame 33" lines in the order written, while a frame 32 line written
  // after them moves ahead of both.
  std::stable_sort(
      events.begin(), events.end(),
      [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
  return events;
}

host::Result<std::vector<ScriptedInput>> ReadInputScript(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const host::Status read =
      host::ReadLimitedFile(path, kMaxInputFileBytes, "an --input file", &bytes);
  // The reader's error is passed on with "cannot read " in front of it.
  if (!read.ok()) return host::HostError{"cannot read " + read.error()};
  // The bytes are read as text without a copy; the parsed records hold key pointers into the
  // static key table, not views into this text, so they outlive `bytes`.
  return ParseInputScript(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

// Example: with events at frames 2, 2 and 5, Take(3) skips both frame 2 events and answers none;
// Take(5) answers the frame 5 event; asking for 5 again answers none, because next_ is already
// past it.
std::span<const ScriptedInput> InputScript::Take(std::int64_t frame) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  const std::size_t first = next_;
  while (next_ < events_.size() && events_[next_].frame == frame) ++next_;
  return std::span<const ScriptedInput>(events_).subspan(first, next_ - first);
}

}  // namespace input
