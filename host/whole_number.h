// Whole numbers typed by people, on the command line and in the files the player reads: all of
// the text must be the number, in decimal, within the range the caller allows.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace host {

// The number `text` spells, when it is one within [low, high]; false, leaving `out` as it was,
// for anything else ("", "12x", "1.5", " 3", a number out of range).
inline bool ParseWholeNumber(std::string_view text, std::int64_t low, std::int64_t high,
                             std::int64_t* out) {
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < low || n > high) {
    return false;
  }
  *out = n;
  return true;
}

}  // namespace host
