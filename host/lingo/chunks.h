// Chunks of text: chars, words, items and lines, counted from 1, read, replaced and deleted as
// chunk expressions do (`word 2 of s`, `put "x" into item 3 of s`, `delete line 1 of s`).
//
// Items are separated by the item delimiter, lines by RETURN, a line feed or both. A delimiter
// at the very end starts no chunk of its own when counting (`the number of items in "a,"` is 1)
// and text without characters has no chunks. Words are runs of characters other than spaces,
// tabs and line breaks. Chars are characters as lingo_text.h counts them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/lingo/syntax_tree.h"

namespace host::lingo {

struct ChunkSpec {
  ChunkKind kind = ChunkKind::kChar;
  char item_delimiter = ',';
  // The first and last chunk of the range, from 1. A range whose last is before its first is
  // its first chunk only.
  std::int32_t first = 1;
  std::int32_t last = 1;
};

// `the number of words in text`.
std::int32_t CountChunks(std::string_view text, ChunkKind kind, char item_delimiter);

// The text of the chunks, with what separates them inside the range; "" when the range starts
// past the end or before the first chunk.
std::string ChunkText(std::string_view text, const ChunkSpec& spec);

// `put part into chunk of text`. Past the last item or line, delimiters are added up to it;
// past the last word or char, the part goes at the end. Positions before 1 are a RuntimeFault.
std::string ReplaceChunk(std::string_view text, const ChunkSpec& spec, std::string_view part);

// `delete chunk of text`: a word goes with the blanks after it, an item or line with the
// delimiter after it (or before it, when it is the last). Past the end nothing changes.
std::string DeleteChunk(std::string_view text, const ChunkSpec& spec);

}  // namespace host::lingo
