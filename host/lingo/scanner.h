// Splits a movie script's text into tokens, counting lines from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/lingo/token.h"

namespace host::lingo {

// Comments ("--" to the end of the line) are dropped. A backslash or "¬" at the end of a line
// continues the statement on the next line. Runs of line breaks give one kLineEnd. The list
// always ends with kEnd; a character Lingo does not know, or a string left open at the end of
// its line, gives a kError token carrying the message, and scanning stops there.
std::vector<Token> ScanScript(std::string_view source);

// Whether two words are the same to Lingo, which ignores the case of ASCII letters.
bool SameWord(std::string_view a, std::string_view b);

// The word with ASCII letters in lower case: how names are keyed.
std::string FoldWord(std::string_view word);

}  // namespace host::lingo
