#include "host/text/text_style.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace text {

std::optional<TextAlignment> AlignmentFromName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (folded == "left") return TextAlignment::kLeft;
  if (folded == "center") return TextAlignment::kCenter;
  if (folded == "right") return TextAlignment::kRight;
  return std::nullopt;
}

}  // namespace text
