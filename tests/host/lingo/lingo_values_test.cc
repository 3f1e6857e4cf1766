// Lingo's values and built-ins as Director has them: numeric strings, VOID, list search,
// string order, the text model, the arithmetic and list functions. Each script's `test` handler
// runs; the expected text holds every message-window line and error, in order.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using ValueCase = testing::ScriptCase;

class LingoValuesTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LingoValuesTest, AnswersAsDirectorDoes) {
  EXPECT_EQ(testing::RunTestHandler(GetParam().script), GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; }

const ValueCase kNumbersAndText[] = {
    {"numeric_strings_compare_and_compute_as_numbers", R"L(
on test
  put [1 = "1", [1, 2] = [1, "2"], 1 = "1.0", 1 = "one", 2 <> "2"]
  put ["2" + 5, "2.5" * 2, "2" + "3", 10 - " 4 ", -"3"]
  put ["2000" > 25, "10" < "9", 5 < "abc", 30 > "4"]
  put [sqrt("4"), max(3, "12", 7), min("2.5", 1, 3), abs("-3")]
end)L",
     "-- [1, 1, 1, 0, 0]\n-- [7, 5.0000, 5, 6, -3]\n-- [1, 1, 1, 1]\n"
     "-- [2, \"12\", 1, 3]\n"},
    // An unset global is VOID, and `if gX = 0` must take the branch it takes in Director.
    {"void_equals_zero", R"L(
global gUnset
on test
  put [VOID = 0, 0 = VOID, VOID = 1, VOID = VOID, VOID = "", VOID < 1, 0.0 = VOID]
  if gUnset = 0 then put "unset"
end)L",
     "-- [1, 1, 0, 1, 0, 1, 1]\n-- \"unset\"\n"},
    {"integer_and_float_division_and_mod_signs", R"L(
on test
  put [7 / 2, -7 / 2, 7 / -2, -7 / -2]
  put [7 mod 3, -7 mod 3, 7 mod -3, -7 mod -3, 6 mod 3]
  put [7.0 / 2, -7 / 2.0, 1 / 3.0]
  put [7.6 mod 3, 7.4 mod 3, -7.5 mod 2]
end)L",
     "-- [3, -3, -3, 3]\n-- [1, -1, 1, -1, 0]\n-- [3.5000, -3.5000, 0.3333]\n-- [2, 1, 0]\n"},
    // Letters first, then the capital before the small letter; `=` ignores case.
    {"string_order", R"L(
on test
  put ["a" > "A", "a" = "A", "A" < "a", "a" >= "A", "a" <= "A"]
  put ["apple" < "Banana", "B" > "a", "abc" < "abcd", "Zebra" < "apple", "" < "a"]
end)L",
     "-- [1, 1, 1, 1, 0]\n-- [1, 1, 1, 0, 1]\n"},
    // Characters are Unicode code points; letters beyond ASCII compare without case too.
    {"text_is_unicode", R"L(
on test
  put [length("café"), "café".length, chars("café", 4, 4), chars("naïve", 2, 3)]
  put ["CAFÉ" = "café", "ÉCOLE" contains "éco", "Ωμέγα" starts "ωΜ", "ПРИВЕТ" = "привет"]
  put [offset("é", "café"), charToNum("é"), numToChar(233) = "é", numToChar(8364)]
  put ["é" > "É", "é" < "f", "e" < "é", "Ÿ" = "ÿ", "Œuvre" = "œuvre", "é" = "e"]
end)L",
     "-- [4, 4, \"é\", \"aï\"]\n-- [1, 1, 1, 1]\n-- [4, 233, 1, \"€\"]\n-- [1, 1, 1, 1, 1, 0]\n"},
    {"text_functions", R"L(
on test
  put [offset("lo", "Hello"), offset("LO", "hello"), offset("z", "Hello"), offset("", "abc")]
  put [charToNum("A"), charToNum(""), numToChar(65), numToChar(0), numToChar(-5)]
  put ["Hello" contains "", "Hello World" contains "O W", "Hello" starts "hex"]
  put [length(""), chars("hello", 2, 4), chars("hello", 0, 99), chars("hello", 4, 2)]
end)L",
     "-- [4, 4, 0, 1]\n-- [65, 0, \"A\", \"\", \"\"]\n-- [1, 1, 0]\n"
     "-- [0, \"ell\", \"hello\", \"\"]\n"},
    {"value_reads_expressions", R"L(
on test
  put value("1 + 2")
  put value("[1, #a, " & QUOTE & "x" & QUOTE & "]")
  put value("3.5") * 2
  put [value("abc"), value("1 +"), value(""), value(42), value("sqrt(16)")]
  put value("value(" & QUOTE & "7" & QUOTE & ")")
end)L",
     "-- 3\n-- [1, #a, \"x\"]\n-- 7.0000\n-- [<Void>, <Void>, <Void>, 42, 4]\n-- 7\n"},
    {"conversions", R"L(
on test
  put [integer("3.7"), integer("-2.5"), integer("1e3"), integer("0x10"), integer(VOID)]
  put [float("2"), float("abc"), float(3), float(" -1.5 ")]
  put [string(VOID), string(1.25), string(#s), string(point(1, 2)), string("é")]
  put [symbol("Go"), symbol(#x)]
end)L",
     "-- [4, -3, 1000, <Void>, <Void>]\n-- [2.0000, <Void>, 3.0000, -1.5000]\n"
     "-- [\"\", \"1.2500\", \"s\", \"point(1, 2)\", \"é\"]\n-- [#Go, #x]\n"},
    {"math_functions", R"L(
on test
  put [sin(0), cos(0), atan(1) * 4, power(2, 10), power("9", 0.5), exp(0), log(1), PI]
  put [abs(-2147483647), abs(-0.5), sqrt(2), sqrt(2.0), random(1), random("1")]
  put [sin(PI / 2), tan(0), exp(1), log(exp(2))]
end)L",
     "-- [0.0000, 1.0000, 3.1416, 1024.0000, 3.0000, 1.0000, 0.0000, 3.1416]\n"
     "-- [2147483647, 0.5000, 1, 1.4142, 1, 1]\n-- [1.0000, 0.0000, 2.7183, 2.0000]\n"},
};
INSTANTIATE_TEST_SUITE_P(NumbersAndText, LingoValuesTest, ::testing::ValuesIn(kNumbersAndText),
                         CaseName);

const ValueCase kLists[] = {
    // Numbers match as `=` has them, text must match in case too.
    {"list_search_matches_numbers_and_exact_text", R"L(
on test
  put getOne([5, "4.0", 3, 1, 4], 4)
  l = [5, "4.0", 3, 1, 4]
  deleteOne l, 4
  put l
  put [getOne([#a, "urgh", "URGH"], "URGH"), getPos(["Abc", "abc"], "abc"), getPos(["Abc"], "abc")]
  m = ["x", "X"]
  deleteOne m, "X"
  put m
  put [getOne([#a: "Hi", #b: "hi"], "hi"), ["a"] = ["A"]]
end)L",
     "-- 2\n-- [5, 3, 1, 4]\n-- [3, 2, 0]\n-- [\"x\"]\n-- [#b, 1]\n"},
    // The movie's handlers named like list functions answer for anything but lists, points
    // and rects.
    {"list_functions_answer_for_lists_before_handlers", R"L(
on test
  put [count([1, 2, 3]), count(point(1, 2)), count(rect(1, 2, 3, 4)), count("abc")]
  l = []
  add l, 5
  put l
  add 1, 2
  put getAt(rect(1, 2, 3, 4), 3)
end
on count x
  return "handler"
end
on add a, b
  put "my add" && a && b
end)L",
     "-- [3, 2, 4, \"handler\"]\n-- [5]\n-- \"my add 1 2\"\n-- 3\n"},
    {"list_arithmetic", R"L(
on test
  put [1, 2] + [3, 4]
  put [1, 2, 3] * [2, 2]
  put [[1, 2] + 1, 10 - [1, 2], [4, 6] / 2, [7, -7] mod 3]
  put [1, [2, 3]] * 2
  put [1.5, 2] * 2
  put [#a: 1, #b: 2] * 10
  put -[1, -2]
  put [point(1, 2)] + 1
  put ["2", 3] + 1
end)L",
     "-- [4, 6]\n-- [2, 4]\n-- [[2, 3], [9, 8], [2, 3], [1, -1]]\n-- [2, [4, 6]]\n"
     "-- [3.0000, 4]\n-- [#a: 10, #b: 20]\n-- [-1, 2]\n-- [point(2, 3)]\n-- [3, 4]\n"},
    {"sort_and_sorted_insertion", R"L(
on test
  l = [3, "b", 1, "A", #z, 2.5, "a", #y]
  sort l
  put l
  n = [5, 1, 3]
  n.sort()
  add n, 4
  add n, 0
  add n, 9
  add n, 3
  put n
  append n, 2
  add n, 1
  put n
  p = [#c: 3, #a: 1]
  sort p
  addProp p, #b, 2
  put p
  put [findPos(p, #b), findPos(p, #q)]
end)L",
     "-- [1, 2.5000, 3, \"A\", \"a\", \"b\", #y, #z]\n-- [0, 1, 3, 3, 4, 5, 9]\n"
     "-- [0, 1, 3, 3, 4, 5, 9, 2, 1]\n-- [#a: 1, #b: 2, #c: 3]\n-- [2, <Void>]\n"},
    {"duplicate_copies_nested_lists", R"L(
on test
  a = [1, [2, 3], [#k: [4]]]
  b = duplicate(a)
  b[2][1] = 99
  put a
  put b
  put [duplicate(5), duplicate("s"), duplicate(point(1, 2))]
end)L",
     "-- [1, [2, 3], [#k: [4]]]\n-- [1, [99, 3], [#k: [4]]]\n-- [5, \"s\", point(1, 2)]\n"},
    {"kinds_and_predicates", R"L(
on test
  put [ilk(1), ilk(1.5), ilk("s"), ilk(#s), ilk(point(0, 0)), ilk(rect(0, 0, 0, 0))]
  put [ilk([]), ilk([:]), ilk(VOID), ilk([], #list), ilk(point(0, 0), #point)]
  put [voidP(VOID), voidP(0), objectP([]), objectP(1), listP([:]), listP(point(0, 0))]
  put [integerP(1), integerP(1.0), integerP("1"), stringP("1"), symbolP("s"), symbolP(#s)]
end)L",
     "-- [#integer, #float, #string, #symbol, #point, #rect]\n"
     "-- [#list, #propList, #void, 1, 1]\n-- [1, 0, 1, 0, 1, 0]\n-- [1, 0, 0, 1, 0, 1]\n"},
    {"point_and_rect_arithmetic_with_text", R"L(
on test
  put point(1, 2) + "1"
  put point(10, 20) / 3
  put rect(10, 20, 30, 40) + rect(1, 2, 3, 4)
  put rect(10, 20, 30, 40) - "10"
  put point(1, 2) * point(3, 4)
end)L",
     "-- point(2, 3)\n-- point(3, 6)\n-- rect(11, 22, 33, 44)\n-- rect(0, 10, 20, 30)\n"
     "error: test.ls:7: in handler test: cannot multiply a point and a point\n"},
};
INSTANTIATE_TEST_SUITE_P(Lists, LingoValuesTest, ::testing::ValuesIn(kLists), CaseName);

// Wrong kinds and missing arguments stop the movie with a message at the line.
const ValueCase kErrors[] = {
    {"text_that_is_no_number", "on test\n  put sqrt(\"four\")\nend\n",
     "error: test.ls:2: in handler test: sqrt() needs a number, got the string \"four\"\n"},
    {"adding_text_that_is_no_number", "on test\n  put \"2a\" + 1\nend\n",
     "error: test.ls:2: in handler test: cannot add a string and an integer\n"},
    {"power_without_exponent", "on test\n  put power(2)\nend\n",
     "error: test.ls:2: in handler test: power() expects 2 arguments, got 1\n"},
    {"offset_without_text", "on test\n  put offset(\"a\")\nend\n",
     "error: test.ls:2: in handler test: offset() expects 2 to 3 arguments, got 1\n"},
    {"value_without_argument", "on test\n  put value()\nend\n",
     "error: test.ls:2: in handler test: value() expects 1 argument, got 0\n"},
    {"log_of_zero", "on test\n  put log(0)\nend\n",
     "error: test.ls:2: in handler test: log() needs a number above 0\n"},
    {"sqrt_of_a_negative_number", "on test\n  put sqrt(-1)\nend\n",
     "error: test.ls:2: in handler test: sqrt() of a negative number\n"},
    {"list_element_that_is_no_number", "on test\n  put [1] + \"x\"\nend\n",
     "error: test.ls:2: in handler test: cannot add an integer and a string\n"},
    {"property_lists_added", "on test\n  put [#a: 1] + [#b: 2]\nend\n",
     "error: test.ls:2: in handler test: cannot add a property list and a property list\n"},
    {"list_divided_by_zero", "on test\n  put [1, 2] / 0\nend\n",
     "error: test.ls:2: in handler test: division by zero\n"},
    {"float_mod_zero", "on test\n  put 7.5 mod 0.2\nend\n",
     "error: test.ls:2: in handler test: division by zero\n"},
    // A list holding itself meets the same limit, but a script stopped by the error could not
    // cut the cycle, and the list would never be freed.
    {"lists_nested_past_the_limit_in_arithmetic",
     "on test\n  l = [1]\n  repeat with i = 1 to 40\n    l = [l]\n  end repeat\n  put l + 1\nend\n",
     "error: test.ls:6: in handler test: lists nested too deeply for arithmetic\n"},
    {"sort_of_a_number", "on test\n  sort 5\nend\n",
     "error: test.ls:2: in handler test: sort() needs a list, got an integer\n"},
    {"findPos_on_a_linear_list", "on test\n  put findPos([1], 1)\nend\n",
     "error: test.ls:2: in handler test: findPos() needs a property list, got a list\n"},
    {"numToChar_of_text", "on test\n  put numToChar(\"x\")\nend\n",
     "error: test.ls:2: in handler test: numToChar()'s argument must be a number, got a string\n"},
    {"length_of_a_number", "on test\n  put length(5)\nend\n",
     "error: test.ls:2: in handler test: length() needs a string, got an integer\n"},
    {"comparing_with_a_symbol", "on test\n  put 1 < #a\nend\n",
     "error: test.ls:2: in handler test: cannot compare an integer with a symbol\n"},
    {"value_of_lingo_the_player_lacks_is_void", "on test\n  put value(\"the lastClick\")\nend\n",
     "-- <Void>\n"},
};
INSTANTIATE_TEST_SUITE_P(Errors, LingoValuesTest, ::testing::ValuesIn(kErrors), CaseName);

}  // namespace
}  // namespace host::lingo
