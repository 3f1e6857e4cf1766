// The text model under the values: characters of damaged UTF-8, Director's string order, and
// scripts saved as Windows-1252. Also `the floatPrecision` in what floats show.
#include "host/lingo/lingo_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"
#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

TEST(LingoText, DamagedUtf8CountsEachStrayByteAsACharacter) {
  // A lone continuation byte, a lead byte cut off at the end, an overlong form.
  const std::string damaged =
      "a\x80"
      "b\xC3";
  EXPECT_EQ(CharCount(damaged), 4u);
  EXPECT_EQ(CharRange(damaged, 2, 3),
            "\x80"
            "b");
  EXPECT_EQ(CharRange(damaged, 4, 9), "\xC3");
  EXPECT_EQ(CharCount("\xC0\xAF"), 2u);
  EXPECT_EQ(FirstCodePoint("\xE9t\xE9"), 0xE9u);
  EXPECT_EQ(FindTextIgnoringCase("x\xFF"
                                 "caf\xC3\xA9",
                                 "CAF\xC3\x89"),
            3u);
}

TEST(LingoText, OrderPutsLettersFirstAndCapitalsBeforeSmallLetters) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"a", "A", 1},
      {"A", "a", -1},
      {"a", "a", 0},
      {"apple", "Banana", -1},
      {"ab", "AB", 1},
      {"Ab", "aB", -1},
      {"caf\xC3\xA9", "CAF\xC3\x89", 1},
      {"", "a", -1},
      {"abc", "ab", 1},
  };
  for (const Case& c : cases) {
    const int order = CompareTextOrder(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(LingoText, ScriptsInWindows1252AreReadAsUtf8) {
  struct Case {
    const char* bytes;
    const char* text;
  };
  const Case cases[] = {
      {"caf\xE9", "caf\xC3\xA9"},              // é
      {"\xAC", "\xC2\xAC"},                    // the continuation mark
      {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},  // € and Ÿ from the 0x80..0x9F block
      {"\x81", "\xC2\x81"},                    // unassigned: kept as its own number
      {"caf\xC3\xA9", "caf\xC3\xA9"},          // valid UTF-8 stays as it is
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeScriptText(c.bytes), c.text) << c.bytes;
}

TEST(LingoText, AWindows1252ScriptRunsWithItsContinuationsAndAccents) {
  const std::string source =
      DecodeScriptText("on test\n  put 1 + \xAC\n  2\n  put length(\"d\xE9j\xE0\")\nend\n");
  EXPECT_EQ(testing::RunTestHandler(source), "-- 3\n-- 4\n");
}

// `the floatPrecision = n` is built by hand here: the interpreter sets it, whatever statement
// form the parser gives it.
TEST(LingoFloatPrecision, SetsTheDecimalsOfPutStringAndConcatenation) {
  struct Case {
    int precision;
    const char* expected;
  };
  const Case cases[] = {
      {4, "-- 4\n-- 0.3333\n-- \"2.5000\"\n-- \"v0.1260\"\n-- [1.0000, 2]\n"},
      {2, "-- 2\n-- 0.33\n-- \"2.50\"\n-- \"v0.13\"\n-- [1.00, 2]\n"},
      {0, "-- 0\n-- 0\n-- \"2\"\n-- \"v0\"\n-- [1, 2]\n"},
      {-3, "-- -3\n-- 0.333\n-- \"2.500\"\n-- \"v0.126\"\n-- [1.000, 2]\n"},
      {40,
       "-- 40\n-- 0.333333333333333\n-- \"2.500000000000000\"\n-- \"v0.126000000000000\"\n"
       "-- [1.000000000000000, 2]\n"},
  };
  for (const Case& c : cases) {
    SymbolTable symbols;
    std::variant<Script, ScriptError> parsed = ParseScript(
        "on test\n  x = 0\n  put the floatPrecision\n  put 1.0 / 3\n  put string(2.5)\n"
        "  put \"v\" & 0.126\n  put [1.0, 2]\nend\n",
        "test.ls", symbols);
    Script& script = std::get<Script>(parsed);
    Stmt& first = *script.handlers.at("test").body[0];
    ASSERT_EQ(first.kind, StmtKind::kAssign);
    first.target->kind = ExprKind::kTheProperty;
    first.target->name = "floatPrecision";
    first.expr->value = Value::Adopt(MakeInteger(c.precision));

    std::string out;
    MovieServices services;
    services.symbols = &symbols;
    services.print = [&out](const std::string& line) { out += line + "\n"; };
    Interpreter interpreter(script, services);
    ASSERT_TRUE(interpreter.Call("test").ok());
    EXPECT_EQ(out, c.expected) << "floatPrecision " << c.precision;
  }
}

}  // namespace
}  // namespace host::lingo
