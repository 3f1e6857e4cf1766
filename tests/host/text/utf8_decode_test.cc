// Every byte sequence decodes; each ill-formed piece becomes one U+FFFD and no more.
#include "host/text/utf8_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<char32_t> codes;
};

TEST(Utf8Decode, WellFormedAndIllFormedSequences) {
  const std::vector<DecodeCase> cases = {
      {"empty", "", {}},
      {"ascii", "Hi!", {U'H', U'i', U'!'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"nul kept", std::string("a\0b", 3), {U'a', 0, U'b'}},
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"byte never used", "\xFF\xFE", {R, R}},
      {"overlong two bytes", "\xC0\x80", {R, R}},
      {"overlong three bytes", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"cut short then ascii",
       "\xE2\x82"
       "A",
       {R, U'A'}},
      {"cut short at the end", "ok\xF0\x9F\x98", {U'o', U'k', R}},
      {"lead after cut short", "\xE2\xC3\xA9", {R, 0xE9}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.codes) << c.name;
  }
}

}  // namespace
}  // namespace text
