// Scores: the input is the text of a movie folder's score.toml. It is read as the player reads
// it; a score that reads must keep the promises the player relies on, and anything else must be
// refused with an error that names the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/score/score_reader.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Within(const host::score::FrameSpan& span, int frame_count) {
  return 1 <= span.first && span.first <= span.last && span.last <= frame_count;
}

void CheckScore(const host::score::Score& score) {
  Require(1 <= score.frame_count && score.frame_count <= host::score::kMaxFrameCount);
  Require(score.tempo == 0 || (1 <= score.tempo && score.tempo <= 1000));
  for (const auto& [frame, label] : score.labels) {
    Require(1 <= frame && frame <= score.frame_count);
  }
  int last_scripted = 0;
  for (const host::score::FrameScript& script : score.frame_scripts) {
    Require(Within(script.frames, score.frame_count));
    Require(script.frames.first > last_scripted);
    last_scripted = script.frames.last;
  }
  int channel = 0;
  int last_in_channel = 0;
  for (const host::score::SpriteSpan& sprite : score.sprites) {
    Require(1 <= sprite.channel && sprite.channel <= host::score::kChannelCount);
    Require(Within(sprite.frames, score.frame_count));
    Require(0 <= sprite.blend && sprite.blend <= 100);
    Require(0 <= sprite.ink && sprite.ink <= 63);
    Require(sprite.channel >= channel);
    if (sprite.channel != channel) last_in_channel = 0;
    Require(sprite.frames.first > last_in_channel);
    channel = sprite.channel;
    last_in_channel = sprite.frames.last;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::Result<host::score::Score> score = host::score::ParseScore(text, "score.toml");
  if (score.ok()) {
    CheckScore(score.value());
  } else {
    Require(std::string_view(score.error()).starts_with("score.toml"));
  }
  return 0;
}
