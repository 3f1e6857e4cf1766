// Lingo's text model. Strings hold Unicode text as UTF-8, as Director 11 does; a character is
// one code point, so length("café") is 4. A byte that is not part of valid UTF-8 counts as one
// character of its own, so that no text, however damaged, is refused or read past its end.
//
// Comparison follows Director: `=` and `contains` ignore the case of letters (ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic); `<` orders by the letters first (an accented Latin-1
// letter with its base letter: "e" < "é" < "f"), then by the accents and, between texts that
// differ only in case, puts the capital first, so "a" > "A" while "a" = "A".
//
// Scripts saved by older Director versions are Windows-1252 text; DecodeScriptText turns them
// into UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::lingo {

// The number of characters.
std::size_t CharCount(std::string_view text);
// The bytes of the character that starts at byte `at` (< text.size()).
std::size_t CharBytesAt(std::string_view text, std::size_t at);
// Characters first..last, counted from 1 and clipped to the text; "" when first > last.
std::string CharRange(std::string_view text, std::int64_t first, std::int64_t last);

// The code point of the first character; 0 for empty text.
std::uint32_t FirstCodePoint(std::string_view text);
// The UTF-8 text of one code point; "" for a number that names no character.
std::string CodePointText(std::int64_t code_point);

bool TextEqualIgnoringCase(std::string_view a, std::string_view b);
// Negative, zero or positive, in Director's order (see above).
int CompareTextOrder(std::string_view a, std::string_view b);
// The character position (from 1) where `part` first occurs ignoring case, or 0. Empty `part`
// is found at 1.
std::size_t FindTextIgnoringCase(std::string_view text, std::string_view part);
bool TextStartsIgnoringCase(std::string_view text, std::string_view part);

// A script file's bytes as UTF-8: valid UTF-8 stays as it is, anything else is read as
// Windows-1252 (where 0xAC is the continuation mark ¬).
std::string DecodeScriptText(std::string_view bytes);

}  // namespace host::lingo
