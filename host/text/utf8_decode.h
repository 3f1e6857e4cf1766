// UTF-8 text into code points, the way the text renderer reads a member's text. Bad bytes never
// stop the text: each maximal ill-formed subsequence (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, anything past U+10FFFF) becomes one U+FFFD, as Unicode
// recommends, and decoding goes on at the next byte that could start a character.
#pragma once

#include <string_view>
#include <vector>

namespace text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace text
