// What scripts learn of the score's frames: how many there are and which carry labels (Director's
// markers). The player fills it in from the movie's score; a movie without one has a single
// frame and no labels. Host thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace host::lingo {

struct ScoreFrames {
  // Whether the movie has a score. Without one it loops a single frame while `the frame`
  // counts the frames played: `go` may only stay where it is, and `the lastFrame` is `the
  // frame`.
  bool scored = false;
  // `the lastFrame`, with a score.
  int last_frame = 1;
  // Each labelled frame and its label.
  std::map<int, std::string> labels;

  // `marker(n)`: the frame of the nth label after `current` (n > 0), of the label at or before
  // it (n = 0), or of the |n|th label before that one (n < 0). Past the first or the last label
  // it stops there; with no label at or before `current` the start of the movie, frame 1,
  // stands in for one, as Director's playhead does.
  int Marker(int current, int n) const;
  // `label("name")`: the frame labelled so (case does not matter), or 0.
  int LabelFrame(std::string_view name) const;
  // `the frameLabel`: the label of `current`, or empty when it has none.
  std::string LabelOf(int current) const;
};

// The tempos `puppetTempo` takes, frames a second, as `--fps` does.
inline constexpr int kMinTempo = 1;
inline constexpr int kMaxTempo = 1000;
// How many `play`s wait for their `play done` at most; a movie that plays without ever ending
// its sequences forgets the oldest.
inline constexpr std::size_t kMaxPlayDepth = 1000;

// Whether `name` is one of the calls that read or move in the score or set its pace: `go`,
// `play`, `marker`, `label`, `puppetTempo`.
bool IsScoreCall(std::string_view name);

}  // namespace host::lingo
