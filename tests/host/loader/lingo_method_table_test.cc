// Reading a method table text the way Director does: names, selectors, parameters and comments
// from the spacing authors actually wrote, and clear refusals of texts it cannot number.
#include "host/loader/lingo_method_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::MethodTable;
using host::ParseMethodTable;

// Each case is one method line exactly as written, with the name, the (type, name) pairs and the
// comment the parser must draw from it; the leading "object me" never appears among the expected
// parameters.
struct LineCase {
  const char* line;
  const char* name;
  std::vector<std::pair<std::string, std::string>> params;
  const char* comment;
};

// Google Test names each failing case by calling this, so a failure shows the raw line that was
// parsed.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class MethodLineTest : public ::testing::TestWithParam<LineCase> {};

// Every case is wrapped in the smallest table the parser accepts, so the line under test is the
// only method and must be numbered 1.
TEST_P(MethodLineTest, ReadsNameParametersAndComment) {
  const LineCase& c = GetParam();
  // The refusal cases below show that both the "xtra <name>" header and the "new" line are
  // required before any method; the final newline ends the method line.
  auto parsed = ParseMethodTable(std::string("xtra T\nnew object me\n") + c.line + "\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  ASSERT_EQ(parsed.value().methods.size(), 1u);
  const host::MethodDecl& method = parsed.value().methods[0];
  EXPECT_EQ(method.selector, 1);
  EXPECT_EQ(method.name, c.name);
  std::vector<std::pair<std::string, std::string>> params;
  // Flattening the parameters into pairs lets one EXPECT_EQ compare the whole list and print both
  // lists when they differ.
  for (const host::MethodParam& p : method.params) params.emplace_back(p.type, p.name);
  EXPECT_EQ(params, c.params);
  EXPECT_EQ(method.comment, c.comment);
}

// The cases cover spaces before or after commas, a missing space before "--", doubled spaces after
// the name or before "--", a trailing space that is trimmed from the comment, a carriage return
// that is dropped, and a lone "-" or "))" inside a comment that stays as text.
INSTANTIATE_TEST_SUITE_P(
    Spacing, MethodLineTest,
    ::testing::Values(
        LineCase{"InitVideo object me, int width,int height,int videoSource -- starts the video",
                 "InitVideo",
                 {{"int", "width"}, {"int", "height"}, {"int", "videoSource"}},
                 "starts the video"},
        LineCase{"maskEditCloseHoles object me , int howBig-- closes small holes",
                 "maskEditCloseHoles",
                 {{"int", "howBig"}},
                 "closes small holes"},
        LineCase{"maskRemoveColor object me, int tolerance,int R,int G  ,int B --masks color,fills",
                 "maskRemoveColor",
                 {{"int", "tolerance"}, {"int", "R"}, {"int", "G"}, {"int", "B"}},
                 "masks color,fills"},
        LineCase{"GetAllColors  object me, Rect InterestRect -- for all (0-255)) pixels",
                 "GetAllColors",
                 {{"Rect", "InterestRect"}},
                 "for all (0-255)) pixels"},
        LineCase{"MovieCaptureStart  object me ,string pathname -- starts recording",
                 "MovieCaptureStart",
                 {{"string", "pathname"}},
                 "starts recording"},
        LineCase{"maskEditSoftEdge object me , int yesOrNo-- softens the edges 1 or 0 ",
                 "maskEditSoftEdge",
                 {{"int", "yesOrNo"}},
                 "softens the edges 1 or 0"},
        LineCase{"StartPreview object me  -- starts the preview",
                 "StartPreview",
                 {},
                 "starts the preview"},
        LineCase{"CleanUp object me", "CleanUp", {}, ""},
        LineCase{"Flip object me, int horizontal, int vertical\r",
                 "Flip",
                 {{"int", "horizontal"}, {"int", "vertical"}},
                 ""},
        LineCase{"maskSetMaskFill object me, list fill --defines the fill - black",
                 "maskSetMaskFill",
                 {{"list", "fill"}},
                 "defines the fill - black"}));

TEST(MethodTableTest, NumbersMethodsFromOneInLineOrderSkippingBlankLines) {
  auto parsed = ParseMethodTable(
      "xtra Velantor -- Video tracking\n"
      "new object me, int mode -- makes one\n"
      "\n"
      "InitVideo object me, int width\n"
      "   \n"
      "Flip object me, int horizontal, int vertical --flips\n"
      "Remember object me -- dump list of cmtypes\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const MethodTable& table = parsed.value();
  // The text after "--" on the header line becomes the table's own comment, separate from any
  // method's.
  EXPECT_EQ(table.xtraName, "Velantor");
  EXPECT_EQ(table.comment, "Video tracking");
  EXPECT_EQ(table.constructor.name, "new");
  // The constructor is kept apart from the methods with selector 0, yet its parameters after
  // "object me" are read like a method's.
  EXPECT_EQ(table.constructor.selector, 0);
  ASSERT_EQ(table.constructor.params.size(), 1u);
  EXPECT_EQ(table.constructor.params[0].name, "mode");
  ASSERT_EQ(table.methods.size(), 3u);
  EXPECT_EQ(table.methods[0].name, "InitVideo");
  EXPECT_EQ(table.methods[1].name, "Flip");
  EXPECT_EQ(table.methods[1].selector, 2);
  EXPECT_EQ(table.methods[2].name, "Remember");
  EXPECT_EQ(table.methods[2].selector, 3);
}

// The keyword "XTRA" is accepted in capitals, and Find compares names without regard to case.
TEST(MethodTableTest, FindsMethodsIgnoringCaseButNeverNew) {
  auto parsed = ParseMethodTable("XTRA Cam\nnew object me\nmaskSetBackground object me\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const MethodTable& table = parsed.value();
  EXPECT_EQ(table.xtraName, "Cam");
  for (const char* name : {"maskSetBackground", "MASKSETBACKGROUND", "masksetbackground"}) {
    const host::MethodDecl* found = table.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->selector, 1);
  }
  // A name one letter short is not found, so Find needs the whole name and does not match
  // prefixes; "new" is not among the methods, so it is never found.
  EXPECT_EQ(table.Find("maskSetBackgroun"), nullptr);
  EXPECT_EQ(table.Find("new"), nullptr);
}

// A text the parser must refuse and the exact message it must give.
struct ErrorCase {
  const char* text;
  const char* error;
};

// Cases are labelled by the expected error, since some texts are empty or span several lines.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.error; }

class MethodTableErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The whole message is compared, so the line number, counted from 1 and including blank lines, and
// the quoted text are both checked.
TEST_P(MethodTableErrorTest, RefusesWithTheLineAndTheReason) {
  auto parsed = ParseMethodTable(GetParam().text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MethodTableErrorTest,
    ::testing::Values(
        ErrorCase{"", "method table is empty: it must start with \"xtra <name>\""},
        ErrorCase{" \n-- only a comment\n",
                  "method table is empty: it must start with \"xtra <name>\""},
        ErrorCase{"new object me\nFlip object me\n",
                  "method table line 1: expected \"xtra <name>\", found \"new object me\""},
        ErrorCase{"\nxtra Two Words\nnew object me\n",
                  "method table line 2: expected \"xtra <name>\", found \"xtra Two Words\""},
        ErrorCase{"xtra Cam -- nothing else\n", "method table of Cam declares no \"new\""},
        ErrorCase{"xtra Cam\nFlip object me\n",
                  "method table line 2: expected the \"new\" declaration, found \"Flip object "
                  "me\""},
        ErrorCase{"xtra Cam\nnew object me\nFlip int horizontal\n",
                  "method table line 3: Flip must take \"object me\" first, not \"int "
                  "horizontal\""},
        ErrorCase{"xtra Cam\nnew object me\nFlip\n",
                  "method table line 3: parameter \"\" of Flip is not \"<type> <name>\""},
        ErrorCase{"xtra Cam\nnew object me\nFlip object me, int\n",
                  "method table line 3: parameter \"int\" of Flip is not \"<type> <name>\""},
        ErrorCase{"xtra Cam\nnew object me\nFlip object me, int h,\n",
                  "method table line 3: parameter \"\" of Flip is not \"<type> <name>\""},
        ErrorCase{"xtra Cam\nnew object me\n-flip object me\n",
                  "method table line 3: \"-flip\" is not a method name"},
        ErrorCase{"xtra Cam\nnew object me\nFlip object me\nflip object me\n",
                  "method table line 4: \"flip\" is declared twice"},
        ErrorCase{"xtra Cam\nnew object me\nNEW object me\n",
                  "method table line 3: \"NEW\" is declared twice"}));

}  // namespace
