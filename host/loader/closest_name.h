// "Did you mean …?" for a name that is not known: the known name the typed one is most likely a
// slip of. Names compare as Lingo compares them, ignoring the case of ASCII letters.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace host {

// The candidate nearest to `typed` by edit distance (a letter added, dropped, changed, or two
// neighbours swapped, each counting one), when it is close enough to be a slip: at most one
// edit for names of up to 5 letters, two up to 9, three beyond. The first of equally near
// candidates wins. Empty when none is close, or when `typed` is empty.
std::string ClosestName(std::string_view typed, std::span<const std::string_view> candidates);

// " (did you mean 'Name'?)" with `quote` around the name, or "" when no candidate is close.
std::string DidYouMean(std::string_view typed, std::span<const std::string_view> candidates,
                       std::string_view quote = "'");

}  // namespace host
