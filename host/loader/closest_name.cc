#include "host/loader/closest_name.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace host {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits allowed for a slip in a name of that many letters: short names have few letters to
// spare, or every short name would be a slip of every other.
std::size_t AllowedEdits(std::size_t length) {
  if (length <= 5) return 1;
  if (length <= 9) return 2;
  return 3;
}

// Optimal string alignment distance without regard to ASCII case. Names past this length are
// not compared, so the table stays small whatever a script holds.
constexpr std::size_t kLongestName = 256;

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // Three rows: the one two back is needed for swapped neighbours.
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t changed = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + changed});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[m];
}

}  // namespace

std::string ClosestName(std::string_view typed, std::span<const std::string_view> candidates) {
  if (typed.empty() || typed.size() > kLongestName) return "";
  const std::size_t allowed = AllowedEdits(typed.size());
  std::string_view best;
  std::size_t best_distance = allowed + 1;
  for (std::string_view candidate : candidates) {
    if (candidate.empty() || candidate.size() > kLongestName) continue;
    // Lengths that differ by more than the allowance cannot be near enough.
    const std::size_t gap = candidate.size() > typed.size() ? candidate.size() - typed.size()
                                                            : typed.size() - candidate.size();
    if (gap > allowed) continue;
    const std::size_t distance = EditDistance(typed, candidate);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return std::string(best);
}

std::string DidYouMean(std::string_view typed, std::span<const std::string_view> candidates,
                       std::string_view quote) {
  const std::string closest = ClosestName(typed, candidates);
  if (closest.empty()) return "";
  return " (did you mean " + std::string(quote) + closest + std::string(quote) + "?)";
}

}  // namespace host
