#include "host/lingo/score_frames.h"

#include <vector>

#include "host/lingo/scanner.h"

namespace host::lingo {

bool IsScoreCall(std::string_view name) {
  return SameWord(name, "go") || SameWord(name, "play") || SameWord(name, "marker") ||
         SameWord(name, "label") || SameWord(name, "puppetTempo");
}

int ScoreFrames::Marker(int current, int n) const {
  // Frame 1 counts as a marker before the first label, so that `go loop` before any label
  // goes back to the start.
  std::vector<int> frames;
  if (labels.empty() || labels.begin()->first > 1) frames.push_back(1);
  for (const auto& [frame, label] : labels) frames.push_back(frame);
  int at = 0;
  while (at + 1 < static_cast<int>(frames.size()) && frames[at + 1] <= current) ++at;
  const long target = static_cast<long>(at) + n;
  if (target < 0) return frames.front();
  if (target >= static_cast<long>(frames.size())) return frames.back();
  return frames[static_cast<std::size_t>(target)];
}

int ScoreFrames::LabelFrame(std::string_view name) const {
  for (const auto& [frame, label] : labels) {
    if (SameWord(label, name)) return frame;
  }
  return 0;
}

std::string ScoreFrames::LabelOf(int current) const {
  const auto found = labels.find(current);
  return found != labels.end() ? found->second : std::string();
}

}  // namespace host::lingo
