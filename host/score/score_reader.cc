#include "host/score/score_reader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/imaging/limited_file.h"
#include "host/loader/lingo_method_table.h"

namespace host::score {
namespace {

// A mistake in the file, at a line; caught once, at the top, and answered as a HostError.
struct ScoreMistake {
  int line = 0;
  std::string message;
};

int LineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

[[noreturn]] void Fail(const toml::node& node, std::string message) {
  throw ScoreMistake{LineOf(node), std::move(message)};
}

// Refuses any key of `table` not in `known`: a misspelt key would otherwise be ignored
// silently, and the movie would play without what the author meant.
void OnlyKeys(const toml::table& table, std::string_view where,
              std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : table) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    std::string names;
    for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    throw ScoreMistake{static_cast<int>(key.source().begin.line),
                       "unknown key '" + std::string(key.str()) + "' in " + std::string(where) +
                           " (known: " + names + ")"};
  }
}

std::int64_t IntegerIn(const toml::node& node, std::string_view what, std::int64_t low,
                       std::int64_t high) {
  const auto* integer = node.as_integer();
  if (integer == nullptr) Fail(node, std::string(what) + " is to be an integer");
  const std::int64_t n = integer->get();
  if (n < low || n > high) {
    Fail(node, std::string(what) + " " + std::to_string(n) + " is outside " + std::to_string(low) +
                   " to " + std::to_string(high));
  }
  return n;
}

std::string NonEmptyString(const toml::node& node, std::string_view what) {
  const auto* text = node.as_string();
  if (text == nullptr || text->get().empty()) Fail(node, std::string(what) + " is to be a name");
  return text->get();
}

// `frames = [first, last]`, or `frames = n` for one frame.
FrameSpan SpanOf(const toml::node& node, int frame_count, std::string_view what) {
  FrameSpan span;
  if (node.is_integer()) {
    span.first = span.last = static_cast<int>(IntegerIn(node, "the frame", 1, kMaxFrameCount));
  } else if (const auto* pair = node.as_array(); pair != nullptr && pair->size() == 2) {
    span.first = static_cast<int>(IntegerIn(*pair->get(0), "the first frame", 1, kMaxFrameCount));
    span.last = static_cast<int>(IntegerIn(*pair->get(1), "the last frame", 1, kMaxFrameCount));
    if (span.last < span.first) {
      Fail(node, std::string(what) + " ends at frame " + std::to_string(span.last) +
                     ", before it starts at frame " + std::to_string(span.first));
    }
  } else {
    Fail(node, std::string(what) + "'s frames are [first, last] or one frame number");
  }
  if (span.last > frame_count) {
    Fail(node, std::string(what) + " runs to frame " + std::to_string(span.last) +
                   ", past the last frame, " + std::to_string(frame_count));
  }
  return span;
}

ParameterScalar ScalarOf(const toml::node& node, std::string_view name) {
  if (node.is_integer()) {
    // Lingo's integers are 32 bits.
    return IntegerIn(node, "parameter '" + std::string(name) + "'", INT32_MIN, INT32_MAX);
  }
  if (const auto* v = node.as_floating_point()) return v->get();
  if (const auto* v = node.as_boolean()) return v->get();
  if (const auto* v = node.as_string()) return v->get();
  Fail(node, "parameter '" + std::string(name) +
                 "' is to be an integer, a float, true or false, a string, or an array of them");
}

// A behaviour's table; a frame script's table has checked its own keys, as it has frames too.
BehaviourUse BehaviourOf(const toml::node& node, std::string_view where, bool check_keys = true) {
  const toml::table* table = node.as_table();
  if (table == nullptr) Fail(node, std::string(where) + " is to be a table with a script");
  if (check_keys) OnlyKeys(*table, where, {"script", "parameters"});
  BehaviourUse use;
  const toml::node* script = table->get("script");
  if (script == nullptr) Fail(node, std::string(where) + " names no script");
  use.script = NonEmptyString(*script, "the script");
  use.line = LineOf(*script);
  if (const toml::node* given = table->get("parameters")) {
    const toml::table* parameters = given->as_table();
    if (parameters == nullptr) Fail(*given, "the parameters are to be a table, { name = value }");
    for (const auto& [key, value] : *parameters) {
      Parameter parameter;
      parameter.name = std::string(key.str());
      if (const auto* array = value.as_array()) {
        parameter.is_list = true;
        for (const toml::node& element : *array) {
          parameter.values.push_back(ScalarOf(element, parameter.name));
        }
      } else {
        parameter.values.push_back(ScalarOf(value, parameter.name));
      }
      use.parameters.push_back(std::move(parameter));
    }
  }
  return use;
}

// The tables of an array of tables (`[[sprite]]`), or a mistake at the key.
const toml::array* TablesOf(const toml::table& root, std::string_view key) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return nullptr;
  const toml::array* array = node->as_array();
  if (array == nullptr || !array->is_array_of_tables()) {
    Fail(*node, "'" + std::string(key) + "' is to be tables: [[" + std::string(key) + "]]");
  }
  return array;
}

// The frame a label's key names (`12 = "end"`), or 0 for a key that is no frame number. Five
// digits at most, past the longest score, so that the number always fits.
int FrameOfLabelKey(std::string_view key) {
  const bool digits =
      !key.empty() && key.size() < 6 &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::stoi(std::string(key)) : 0;
}

// The highest frame the file names, for a score that leaves out `frames`.
int HighestFrame(const toml::table& root) {
  std::int64_t highest = 1;
  const auto take = [&highest](const toml::node* frames) {
    if (frames == nullptr) return;
    if (const auto* n = frames->as_integer()) highest = std::max(highest, n->get());
    if (const auto* pair = frames->as_array()) {
      for (const toml::node& end : *pair) {
        if (const auto* n = end.as_integer()) highest = std::max(highest, n->get());
      }
    }
  };
  for (std::string_view key : {"sprite", "frame_script"}) {
    if (const auto* array = root.get(key) ? root.get(key)->as_array() : nullptr) {
      for (const toml::node& entry : *array) {
        if (const auto* table = entry.as_table()) take(table->get("frames"));
      }
    }
  }
  if (const auto* labels = root.get("labels") ? root.get("labels")->as_table() : nullptr) {
    for (const auto& [key, value] : *labels) {
      highest = std::max<std::int64_t>(highest, FrameOfLabelKey(key.str()));
    }
  }
  return static_cast<int>(std::clamp<std::int64_t>(highest, 1, kMaxFrameCount));
}

void ReadLabels(const toml::node& node, Score& score) {
  const toml::table* labels = node.as_table();
  if (labels == nullptr) Fail(node, "'labels' is to be a table: [labels], then 1 = \"name\"");
  for (const auto& [key, value] : *labels) {
    const std::string_view text = key.str();
    const int line = static_cast<int>(key.source().begin.line);
    const int frame = FrameOfLabelKey(text);
    if (frame < 1 || frame > score.frame_count) {
      throw ScoreMistake{line, "a label's key is its frame, 1 to " +
                                   std::to_string(score.frame_count) + ", not '" +
                                   std::string(text) + "'"};
    }
    std::string name = NonEmptyString(value, "the label");
    for (const auto& [other_frame, other] : score.labels) {
      // Labels are found without regard to case, as `go "Intro"` finds "intro".
      if (SameLingoName(other, name)) {
        throw ScoreMistake{
            line, "label \"" + name + "\" is on frame " + std::to_string(other_frame) + " already"};
      }
    }
    score.labels.emplace(frame, std::move(name));
  }
}

void ReadFrameScripts(const toml::table& root, Score& score) {
  const toml::array* tables = TablesOf(root, "frame_script");
  if (tables == nullptr) return;
  for (const toml::node& node : *tables) {
    const toml::table& table = *node.as_table();
    OnlyKeys(table, "a [[frame_script]]", {"frames", "script"});
    const toml::node* frames = table.get("frames");
    if (frames == nullptr) Fail(node, "a [[frame_script]] gives no frames");
    FrameScript frame_script{SpanOf(*frames, score.frame_count, "the frame script"),
                             BehaviourOf(table, "a [[frame_script]]", false)};
    for (const FrameScript& other : score.frame_scripts) {
      if (other.frames.Overlaps(frame_script.frames)) {
        Fail(*frames, "the frame scripts of line " + std::to_string(other.behaviour.line) +
                          " and this one share frames");
      }
    }
    score.frame_scripts.push_back(std::move(frame_script));
  }
  std::sort(
      score.frame_scripts.begin(), score.frame_scripts.end(),
      [](const FrameScript& a, const FrameScript& b) { return a.frames.first < b.frames.first; });
}

SpriteSpan SpriteOf(const toml::node& node, int frame_count) {
  const toml::table& table = *node.as_table();
  OnlyKeys(table, "a [[sprite]]",
           {"channel", "frames", "member", "loc", "ink", "blend", "behaviour"});
  SpriteSpan sprite;
  sprite.line = LineOf(node);
  const toml::node* channel = table.get("channel");
  const toml::node* frames = table.get("frames");
  if (channel == nullptr) Fail(node, "a [[sprite]] gives no channel");
  if (frames == nullptr) Fail(node, "a [[sprite]] gives no frames");
  sprite.channel = static_cast<int>(IntegerIn(*channel, "the channel", 1, kChannelCount));
  sprite.frames = SpanOf(*frames, frame_count, "the sprite");
  if (const toml::node* member = table.get("member")) {
    if (const auto* number = member->as_integer()) {
      sprite.member = IntegerIn(*number, "the member", 1, kMaxMemberNumber);
    } else {
      sprite.member = NonEmptyString(*member, "the member");
    }
  }
  if (const toml::node* loc = table.get("loc")) {
    const auto* pair = loc->as_array();
    if (pair == nullptr || pair->size() != 2) Fail(*loc, "loc is [h, v]");
    sprite.loc_h = static_cast<int>(IntegerIn(*pair->get(0), "loc's h", INT16_MIN, INT16_MAX));
    sprite.loc_v = static_cast<int>(IntegerIn(*pair->get(1), "loc's v", INT16_MIN, INT16_MAX));
  }
  if (const toml::node* ink = table.get("ink")) {
    sprite.ink = static_cast<int>(IntegerIn(*ink, "the ink", 0, 63));
  }
  if (const toml::node* blend = table.get("blend")) {
    sprite.blend = static_cast<int>(IntegerIn(*blend, "the blend", 0, 100));
  }
  if (const toml::node* behaviours = table.get("behaviour")) {
    const toml::array* list = behaviours->as_array();
    if (list == nullptr) Fail(*behaviours, "'behaviour' is to be tables: [[sprite.behaviour]]");
    for (const toml::node& behaviour : *list) {
      sprite.behaviours.push_back(BehaviourOf(behaviour, "a [[sprite.behaviour]]"));
    }
  }
  return sprite;
}

void ReadSprites(const toml::table& root, Score& score) {
  const toml::array* tables = TablesOf(root, "sprite");
  if (tables == nullptr) return;
  for (const toml::node& node : *tables) {
    SpriteSpan sprite = SpriteOf(node, score.frame_count);
    for (const SpriteSpan& other : score.sprites) {
      if (other.channel == sprite.channel && other.frames.Overlaps(sprite.frames)) {
        Fail(node, "channel " + std::to_string(sprite.channel) +
                       " already has the sprite of line " + std::to_string(other.line) +
                       " in some of these frames");
      }
    }
    score.sprites.push_back(std::move(sprite));
  }
  std::sort(
      score.sprites.begin(), score.sprites.end(), [](const SpriteSpan& a, const SpriteSpan& b) {
        return a.channel != b.channel ? a.channel < b.channel : a.frames.first < b.frames.first;
      });
}

Score ScoreOf(const toml::table& root) {
  OnlyKeys(root, "the score", {"tempo", "frames", "labels", "frame_script", "sprite"});
  Score score;
  if (const toml::node* tempo = root.get("tempo")) {
    score.tempo = static_cast<int>(IntegerIn(*tempo, "the tempo", 1, 1000));
  }
  const toml::node* frames = root.get("frames");
  score.frame_count = frames != nullptr
                          ? static_cast<int>(IntegerIn(*frames, "frames", 1, kMaxFrameCount))
                          : HighestFrame(root);
  if (const toml::node* labels = root.get("labels")) ReadLabels(*labels, score);
  ReadFrameScripts(root, score);
  ReadSprites(root, score);
  return score;
}

}  // namespace

Result<Score> ParseScore(std::string_view text, const std::string& file) {
  try {
    const toml::table root = toml::parse(text, file);
    Score score = ScoreOf(root);
    score.file = file;
    return score;
  } catch (const toml::parse_error& error) {
    return HostError{file + ":" + std::to_string(error.source().begin.line) + ": " +
                     std::string(error.description())};
  } catch (const ScoreMistake& mistake) {
    return HostError{file + ":" + std::to_string(mistake.line) + ": " + mistake.message};
  }
}

Result<Score> ReadScore(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const Status read = ReadLimitedFile(path, kMaxScoreFileBytes, "a score", &bytes);
  if (!read.ok()) return HostError{"cannot read " + read.error()};
  return ParseScore(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    path);
}

}  // namespace host::score
