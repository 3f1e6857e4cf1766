// A movie's score, as its folder's `score.toml` describes it: the tempo, how many frames there
// are and which carry labels, the frame script of each stretch of frames, and the sprite spans
// of each channel with their behaviours. docs/score.md shows the file. Plain data: the player
// plays it, the stage will draw its sprites. Any thread, one at a time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host::score {

// The sprite channels a score has, as in Director 7 and later.
inline constexpr int kChannelCount = 1000;
inline constexpr int kMaxFrameCount = 32000;
// A sprite's member number names a slot of cast library 1, which has 32000.
inline constexpr int kMaxMemberNumber = 32000;

// A stretch of frames, first and last included.
struct FrameSpan {
  int first = 1;
  int last = 1;
  bool Holds(int frame) const { return first <= frame && frame <= last; }
  bool Overlaps(const FrameSpan& other) const { return first <= other.last && other.first <= last; }
};

// A behaviour parameter as written: an integer, a float, a flag or a string (a string that
// starts with `#` is a symbol), or an array of those.
using ParameterScalar = std::variant<std::int64_t, double, bool, std::string>;
struct Parameter {
  std::string name;
  std::vector<ParameterScalar> values;
  // An array, even of one value, becomes a list; anything else is values[0].
  bool is_list = false;
};

// A behaviour given to a sprite span, or the frame script of a stretch of frames. `line` is
// where the file names the script, for the errors found once the scripts are known.
struct BehaviourUse {
  std::string script;
  std::vector<Parameter> parameters;
  int line = 0;
};

struct FrameScript {
  FrameSpan frames;
  BehaviourUse behaviour;
};

// A sprite in one channel over a span of frames. Member, position, ink and blend are kept for
// the stage; the player does not draw sprites yet.
struct SpriteSpan {
  int channel = 1;
  FrameSpan frames;
  // A member number or name; none when the file gives none.
  std::optional<std::variant<std::int64_t, std::string>> member;
  int loc_h = 0;
  int loc_v = 0;
  int ink = 0;
  int blend = 100;
  std::vector<BehaviourUse> behaviours;
  int line = 0;
};

struct Score {
  // The file the score came from, as errors name it.
  std::string file;
  // Frames a second; 0 when the file leaves the tempo to the player.
  int tempo = 0;
  int frame_count = 1;
  std::map<int, std::string> labels;
  // In frame order; no two share a frame.
  std::vector<FrameScript> frame_scripts;
  // By channel, then first frame; the spans of one channel never share a frame.
  std::vector<SpriteSpan> sprites;
};

}  // namespace host::score
