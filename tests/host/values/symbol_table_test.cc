#include "host/values/symbol_table.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(SymbolTable, NumbersNewNamesFromOne) {
  SymbolTable symbols;
  EXPECT_EQ(symbols.Intern("alpha"), 1);
  EXPECT_EQ(symbols.Intern("beta"), 2);
  EXPECT_EQ(symbols.Intern("gamma"), 3);
  EXPECT_EQ(symbols.Name(2), "beta");
}

TEST(SymbolTable, IgnoresCaseAndKeepsTheFirstSpelling) {
  SymbolTable symbols;
  const MoaMmSymbol first = symbols.Intern("FrameRate");
  EXPECT_EQ(symbols.Intern("framerate"), first);
  EXPECT_EQ(symbols.Intern("FRAMERATE"), first);
  EXPECT_EQ(symbols.Intern("fRaMeRaTe"), first);
  EXPECT_EQ(symbols.Name(first), "FrameRate");
  EXPECT_EQ(symbols.Intern("FrameRates"), first + 1);
}

// Only A-Z fold. Folding by setting bit 5 would also merge '[' with '{' and '@' with '`', and a
// locale-aware fold would merge Latin-1 letters.
TEST(SymbolTable, FoldsOnlyAsciiLetters) {
  SymbolTable symbols;
  const MoaMmSymbol pairs[][2] = {
      {symbols.Intern("a["), symbols.Intern("a{")},
      {symbols.Intern("a@"), symbols.Intern("a`")},
      {symbols.Intern("\xC9t\xE9"), symbols.Intern("\xE9t\xE9")},
  };
  for (const auto& pair : pairs) EXPECT_NE(pair[0], pair[1]);
}

TEST(SymbolTable, NumbersThatNameNothingAnswerEmpty) {
  SymbolTable symbols;
  EXPECT_EQ(symbols.Name(1), "");
  const MoaMmSymbol only = symbols.Intern("only");
  for (const MoaMmSymbol unknown : {0, -1, only + 1}) {
    EXPECT_EQ(symbols.Name(unknown), "") << unknown;
  }
}

}  // namespace
}  // namespace host
