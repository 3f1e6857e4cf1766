#include "host/values/value_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/host/values/value_builders.h"

namespace host::values_test {
namespace {

struct FormatCase {
  const char* name;
  std::function<Value(SymbolTable&)> make;
  std::string shown;
};

int g_objects_destroyed = 0;

const FormatCase kFormatCases[] = {
    {"Void", [](SymbolTable&) { return Value(); }, "<Void>"},
    {"Integer", [](SymbolTable&) { return Integer(12); }, "12"},
    {"NegativeInteger", [](SymbolTable&) { return Integer(-3); }, "-3"},
    {"SmallestInteger", [](SymbolTable&) { return Integer(-2147483647 - 1); }, "-2147483648"},
    {"Float", [](SymbolTable&) { return Float(3.5); }, "3.5000"},
    {"NegativeFloat", [](SymbolTable&) { return Float(-0.25); }, "-0.2500"},
    {"FloatRoundedToFourPlaces", [](SymbolTable&) { return Float(1.23456); }, "1.2346"},
    {"WholeFloat", [](SymbolTable&) { return Float(2.0); }, "2.0000"},
    {"String", [](SymbolTable&) { return Text("abc"); }, "\"abc\""},
    {"EmptyString", [](SymbolTable&) { return Text(""); }, "\"\""},
    {"StringWithQuote", [](SymbolTable&) { return Text("say \"hi\""); }, "\"say \"hi\"\""},
    {"Symbol", [](SymbolTable& s) { return Symbol(s, "name"); }, "#name"},
    {"SymbolInFirstSpelling",
     [](SymbolTable& s) {
       s.Intern("TrackColor");
       return Symbol(s, "trackcolor");
     },
     "#TrackColor"},
    {"Point", [](SymbolTable&) { return Point(10, 20); }, "point(10, 20)"},
    {"NegativePoint", [](SymbolTable&) { return Point(-1, -2); }, "point(-1, -2)"},
    {"Rect", [](SymbolTable&) { return Rect(1, 2, 3, 4); }, "rect(1, 2, 3, 4)"},
    {"EmptyList", [](SymbolTable&) { return List({}); }, "[]"},
    {"List",
     [](SymbolTable&) {
       return List({Integer(1), Integer(2), Text("a")});
     },
     "[1, 2, \"a\"]"},
    {"NestedList",
     [](SymbolTable& s) {
       return List({List({Integer(1), List({Float(0.5)})}), List({}), Symbol(s, "end")});
     },
     "[[1, [0.5000]], [], #end]"},
    {"EmptyPropList", [](SymbolTable&) { return Props({}); }, "[:]"},
    {"PropList",
     [](SymbolTable& s) {
       return Props({{Symbol(s, "a"), Integer(1)}, {Symbol(s, "b"), Text("x")}});
     },
     "[#a: 1, #b: \"x\"]"},
    {"PropListHoldingLists",
     [](SymbolTable& s) {
       return Props({{Symbol(s, "loc"), List({Point(1, 2), Rect(0, 0, 8, 6)})},
                     {Symbol(s, "empty"), Props({})}});
     },
     "[#loc: [point(1, 2), rect(0, 0, 8, 6)], #empty: [:]]"},
    {"ListOfPropLists",
     [](SymbolTable& s) {
       return List({Props({}), Props({{Symbol(s, "n"), Value()}})});
     },
     "[[:], [#n: <Void>]]"},
    {"Object",
     [](SymbolTable&) { return Object("<Xtra child \"Velantor\" 1>", &g_objects_destroyed); },
     "<Xtra child \"Velantor\" 1>"},
    {"ListHoldingAnObject",
     [](SymbolTable&) {
       return List({Object("<probe>", &g_objects_destroyed), Integer(0)});
     },
     "[<probe>, 0]"},
    {"NonFiniteFloats",
     [](SymbolTable&) {
       return List({Float(std::numeric_limits<double>::quiet_NaN()),
                    Float(std::numeric_limits<double>::infinity()),
                    Float(-std::numeric_limits<double>::infinity())});
     },
     "[NAN, INF, -INF]"},
    // Deeper lists (a list that holds itself, in the end) stop at the depth limit.
    {"ListsNestedPastTheDepthLimit",
     [](SymbolTable&) {
       Value nested = List({Integer(7)});
       for (int level = 1; level < kMaxShownDepth + 3; ++level) nested = List({nested});
       return nested;
     },
     std::string(kMaxShownDepth, '[') + "[...]" + std::string(kMaxShownDepth, ']')},
};

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, ShowsValueAsTheMessageWindowDoes) {
  SymbolTable symbols;
  const Value value = GetParam().make(symbols);
  EXPECT_EQ(FormatValue(value.get(), symbols), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatValueTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::values_test
