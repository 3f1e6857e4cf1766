// The tokens of a Lingo movie script. Lingo is line-oriented: a line break ends a statement, so
// it is a token of its own. Keywords are not tokens: Lingo reads words such as `to`, `into` or
// `the` as keywords only where a statement's form expects them.
#pragma once

#include <string>

namespace host::lingo {

enum class TokenType {
  kWord,
  kInteger,
  kFloat,
  kString,
  kSymbol,  // #name; the text holds the name without '#'
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kAmpersand,
  kDoubleAmpersand,
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kLeftParen,
  kRightParen,
  kLeftBracket,
  kRightBracket,
  kComma,
  kColon,
  kDot,
  kDotDot,  // .. between the ends of a chunk range, s.char[2..4]
  kLineEnd,
  kEnd,  // the end of the script
  kError,
};

struct Token {
  TokenType type = TokenType::kEnd;
  // The word, the number's digits, the string's contents or the symbol's name; for kError the
  // message.
  std::string text;
  int line = 1;
};

}  // namespace host::lingo
