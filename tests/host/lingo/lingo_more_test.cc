// The smaller items of Lingo: pi(), VOID in arithmetic, the bit functions, ranges of lists,
// `do` and `tell`. Each script's `test` handler runs; the expected text holds every
// message-window line and error, in order.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::ScriptCase;

class LingoMoreTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LingoMoreTest, AnswersAsDirectorDoes) {
  EXPECT_EQ(testing::RunTestHandler(GetParam().script), GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

const ScriptCase kNumbers[] = {
    {"pi_as_constant_and_function", R"L(
on test
  put [pi, pi(), PI(), Pi * 2, value("pi()")]
end)L",
     "-- [3.1416, 3.1416, 3.1416, 6.2832, 3.1416]\n"},
    {"pi_takes_no_arguments", "on test\n  put pi(1)\nend\n",
     "error: test.ls:2: in handler test: expected ')' after 'pi(', found the number 1\n"},
    // An unset global counts from 0, as `gCount = gCount + 1` does in Director.
    {"void_counts_as_zero_in_arithmetic", R"L(
global gCount
on test
  gCount = gCount + 1
  put gCount
  put [VOID + 1, 2 - VOID, VOID - 2, VOID * 5, VOID / 2, VOID + 1.5, -VOID, VOID + VOID]
end)L",
     "-- 1\n-- [1, 2, -2, 0, 0, 1.5000, 0, 0]\n"},
    {"void_beside_lists_points_and_text", R"L(
on test
  put [VOID + "2", [1, 2] + VOID, point(1, 2) + VOID, VOID mod 3]
end)L",
     "-- [2, [1, 2], point(1, 2), 0]\n"},
    {"void_divisor", "on test\n  put 5 / VOID\nend\n",
     "error: test.ls:2: in handler test: division by zero\n"},
    {"void_and_a_symbol", "on test\n  put VOID + #a\nend\n",
     "error: test.ls:2: in handler test: cannot add VOID and a symbol\n"},
    {"void_and_text_that_is_no_number", "on test\n  put \"abc\" - VOID\nend\n",
     "error: test.ls:2: in handler test: cannot subtract a string and VOID\n"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, LingoMoreTest, ::testing::ValuesIn(kNumbers), CaseName);

const ScriptCase kBits[] = {
    {"bit_functions_on_32_bit_integers", R"L(
on test
  put [bitAnd(6, 3), bitOr(6, 3), bitXor(6, 3), bitNot(0), bitNot(5)]
  put [bitAnd(-1, 255), bitOr(2147483647, -2147483648), bitXor(-1, 2147483647)]
  put [bitNot(2147483647), bitNot(-2147483648), bitAnd(bitNot(1), 7)]
end)L",
     "-- [2, 7, 5, -1, -6]\n-- [255, -1, -2147483648]\n-- [-2147483648, 2147483647, 6]\n"},
    // Floats are truncated, not rounded: 7.9 is 7 and -7.9 is -7. VOID is 0, as in arithmetic.
    {"floats_truncated_text_read_as_numbers_void_as_zero", R"L(
global gUnset
on test
  put [bitAnd(7.9, 3), bitAnd(-7.9, -1), bitOr("12", 1), bitXor(" 5 ", 1.99)]
  put [value("bitAnd(12, 10)"), bitOr(2147483647.9, 0)]
  put [bitXor(VOID, 1), bitNot(VOID), bitOr(gUnset, 4)]
end)L",
     "-- [3, -7, 13, 4]\n-- [8, 2147483647]\n-- [1, -1, 4]\n"},
    {"float_past_32_bits", "on test\n  put bitAnd(3e10, 1)\nend\n",
     "error: test.ls:2: in handler test: bitAnd()'s argument is outside the 32-bit integer "
     "range\n"},
    {"symbol_argument", "on test\n  put bitNot(#a)\nend\n",
     "error: test.ls:2: in handler test: bitNot() needs integers, got a symbol\n"},
    {"text_that_is_no_number", "on test\n  put bitOr(1, \"one\")\nend\n",
     "error: test.ls:2: in handler test: bitOr() needs integers, got a string\n"},
    {"one_argument_short", "on test\n  put bitAnd(1)\nend\n",
     "error: test.ls:2: in handler test: bitAnd() expects 2 arguments, got 1\n"},
};
INSTANTIATE_TEST_SUITE_P(Bits, LingoMoreTest, ::testing::ValuesIn(kBits), CaseName);

// Director's lists have no ranges; text has them after a chunk word.
const ScriptCase kRanges[] = {
    {"range_of_a_list_literal", "on test\n  put 1\n  put [1, 2, 3, 4][2..3]\nend\n",
     "error: test.ls:3: in handler test: a list has no ranges: '[a..b]' takes chunks of text "
     "only, as in 's.char[2..4]' (copy a part of a list with a repeat loop)\n"},
    {"range_of_a_variable", "on test\n  l = [1, 2]\n  put l[a..b]\nend\n",
     "error: test.ls:3: in handler test: a list has no ranges: '[a..b]' takes chunks of text "
     "only, as in 's.char[2..4]' (copy a part of a list with a repeat loop)\n"},
    {"ranges_of_text_chunks", R"L(
on test
  s = "one two three"
  put [s.char[2..4], s.word[2..3], s.char[5]]
end)L",
     "-- [\"ne \", \"two three\", \"t\"]\n"},
};
INSTANTIATE_TEST_SUITE_P(Ranges, LingoMoreTest, ::testing::ValuesIn(kRanges), CaseName);

const ScriptCase kDo[] = {
    // The movie's globals and handlers are visible; the calling handler's locals are not, so
    // `x = 1` in the text makes a local of its own.
    {"runs_statements_with_the_movies_globals", R"L(
global gScore
on test
  gScore = 10
  do "put 1 + 1"
  do "gScore = gScore + 5"
  put gScore
  do "put 1" & RETURN & "put 2"
  do "helper 3"
  x = 7
  do "x = 1"
  put x
  cmd = "put #done"
  do cmd
  do("repeat with i = 1 to 3" & RETURN & "put i" & RETURN & "end repeat")
end
on helper n
  put n * 2
end)L",
     "-- 2\n-- 15\n-- 1\n-- 2\n-- 6\n-- 7\n-- #done\n-- 1\n-- 2\n-- 3\n"},
    {"sees_globals_declared_in_any_handler", R"L(
on test
  setUp
  do "put gLate"
end
on setUp
  global gLate
  gLate = "set"
end)L",
     "-- \"set\"\n"},
    {"halt_in_the_text_halts_the_movie", "on test\n  do \"halt\"\n  put 1\nend\n", "halted\n"},
    {"text_that_does_not_parse", "on test\n  do \"put (1\"\n  put 2\nend\n",
     "error: test.ls:2: in handler test: cannot run do \"put (1\": expected ')' to close '(', "
     "found the end of the line\n"},
    {"error_in_the_text_names_the_text_and_its_line",
     "on test\n  do \"put 1\" & RETURN & \"put 1 / 0\"\nend\n",
     "-- 1\nerror: test.ls:2: in handler test: in do \"put 1\" & RETURN & \"put 1 / 0\" (line 2 "
     "of the text): division by zero\n"},
    {"error_in_a_called_handler_keeps_its_line",
     "on test\n  do \"helper\"\nend\non helper\n  put #a + 1\nend\n",
     "error: test.ls:5: in handler helper, called from handler test (test.ls:2): cannot add a "
     "symbol and an integer\n"},
    {"callers_locals_are_not_visible", "on test\n  x = 5\n  do \"put x\"\nend\n",
     "error: test.ls:3: in handler test: in do \"put x\": variable 'x' is used before it has a "
     "value\n"},
    {"new_global_refused", "global gOld\non test\n  do \"global gNew\"\nend\n",
     "error: test.ls:3: in handler test: cannot run do \"global gNew\": 'do' cannot declare the "
     "new global 'gnew': declare it in the movie's script\n"},
    {"text_that_holds_handlers",
     "on test\n  do \"nothing\" & RETURN & \"end\" & RETURN & \"on other\"\nend\n",
     "error: test.ls:2: in handler test: cannot run do \"nothing\" & RETURN & \"end\" & RETURN & "
     "\"on other\": the text holds handlers: 'do' runs statements only\n"},
    {"long_text_cut_in_the_message",
     "on test\n  do \"put 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + #a\"\nend\n",
     "error: test.ls:2: in handler test: in do \"put 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + "
     "1 + 1 + 1 + ...\": cannot add an integer and a symbol\n"},
    {"not_text", "on test\n  do 5\nend\n",
     "error: test.ls:2: in handler test: do needs text to run, got an integer\n"},
    // Each text runs as a handler, so text that runs itself meets the limit of calls.
    {"text_that_runs_itself", "on test\n  do \"test\"\nend\n",
     "error: test.ls:2: in handler test, called from handler test (test.ls:2) 49 times: in do "
     "\"test\": calls of handlers (in 'test') nested more than 100 deep: runaway recursion?\n"},
};
INSTANTIATE_TEST_SUITE_P(Do, LingoMoreTest, ::testing::ValuesIn(kDo), CaseName);

const ScriptCase kTell[] = {
    {"statements_told_to_the_stage_run_in_the_movie", R"L(
on test
  tell the stage to put 1
  tell the stage
    put 2
    put 3
  end tell
  repeat with i = 1 to 3
    tell the stage
      if i = 2 then exit repeat
      put i
    end tell
  end repeat
  if TRUE then tell the stage to put "one line"
end)L",
     "-- 1\n-- 2\n-- 3\n-- 1\n-- \"one line\"\n"},
    {"another_window_refused_when_it_runs",
     "on test\n  put 1\n  tell window \"tools\" to put 2\nend\n",
     "-- 1\nerror: test.ls:3: in handler test: 'tell' reaches the stage only: the player has one "
     "movie window and no other window or movie to tell (write 'tell the stage', or the "
     "statements alone)\n"},
    {"variable_target_refused", "on test\n  w = 0\n  tell w\n    put 2\n  end tell\nend\n",
     "error: test.ls:3: in handler test: 'tell' reaches the stage only: the player has one movie "
     "window and no other window or movie to tell (write 'tell the stage', or the statements "
     "alone)\n"},
    {"block_without_end_tell", "on test\n  tell the stage\n    put 1\nend\n",
     "error: test.ls:4: in handler test: expected 'tell' after 'end' to close 'tell', found the "
     "end of the line\n"},
    {"nothing_to_tell", "on test\n  tell to put 1\nend\n",
     "error: test.ls:2: in handler test: expected what to tell after 'tell', such as 'the "
     "stage'\n"},
};
INSTANTIATE_TEST_SUITE_P(Tell, LingoMoreTest, ::testing::ValuesIn(kTell), CaseName);

// Since Director 8 each coordinate of a point or rect is the integer or float it was given.
const ScriptCase kFloatCoordinates[] = {
    {"coordinates_keep_floats_and_compute_as_numbers", R"L(
on test
  put point(1.5, 2)
  put rect(0.5, 1, 2, 3.25)
  put [point(1, 2) + 0.5, point(1, 2) * 2.0, point(1.5, 2) + point(1, 1), point(10, 20) / 3]
  put [point(1.0, 2) = point(1, 2), point(1.5, 2) = point(1, 2), -point(0.5, 1)]
  put [rect(0, 0, 10, 20) * 0.5, rect(1, 1, 2, 2) + rect(0.5, 0, 0, 0)]
end)L",
     "-- point(1.5000, 2)\n-- rect(0.5000, 1, 2, 3.2500)\n"
     "-- [point(1.5000, 2.5000), point(2.0000, 4.0000), point(2.5000, 3), point(3, 6)]\n"
     "-- [1, 0, point(-0.5000, -1)]\n"
     "-- [rect(0.0000, 0.0000, 5.0000, 10.0000), rect(1.5000, 1, 2, 2)]\n"},
    {"coordinates_read_and_set_as_numbers", R"L(
on test
  p = point(1, 2)
  p.locH = 2.5
  put [p, p.locH, p[2], ilk(p), count(p)]
  p[1] = 3
  put p
  r = rect(0, 0, 10.5, 4)
  put [r.width, r.height, r.right, getAt(r, 3)]
  put rect(point(0.5, 1), point(2, 3))
  set the floatPrecision to 1
  put point(1.26, 2)
  put string(rect(0.5, 0, 1, 1))
end)L",
     "-- [point(2.5000, 2), 2.5000, 2, #point, 2]\n-- point(3, 2)\n"
     "-- [10.5000, 4, 10.5000, 10.5000]\n-- rect(0.5000, 1, 2, 3)\n-- point(1.3, 2)\n"
     "-- \"rect(0.5, 0, 1, 1)\"\n"},
    {"coordinate_that_is_no_number", "on test\n  p = point(1, 2)\n  p[1] = #a\nend\n",
     "error: test.ls:3: in handler test: a point coordinate must be a number, got a symbol\n"},
    {"point_of_text", "on test\n  put point(\"1\", 2)\nend\n",
     "error: test.ls:2: in handler test: point()'s horizontal must be a number, got a string\n"},
    {"coordinate_past_the_end", "on test\n  put rect(0.5, 0, 1, 1)[5]\nend\n",
     "error: test.ls:2: in handler test: index 5 is out of range 1 to 4\n"},
};
INSTANTIATE_TEST_SUITE_P(FloatCoordinates, LingoMoreTest, ::testing::ValuesIn(kFloatCoordinates),
                         CaseName);

// A rect holds its left and top, not its right and bottom; rects that only touch do not meet.
const ScriptCase kGeometry[] = {
    {"inside_holds_the_top_left_edges_only", R"L(
on test
  r = rect(10, 20, 30, 40)
  put [inside(point(10, 20), r), inside(point(29, 39), r), inside(point(30, 25), r)]
  put [inside(point(15, 40), r), point(9.5, 25).inside(r), point(29.5, 39.5).inside(r)]
end)L",
     "-- [1, 1, 0]\n-- [0, 0, 1]\n"},
    {"union_and_intersect", R"L(
on test
  a = rect(0, 0, 10, 10)
  put [union(a, rect(5, -5, 20, 8)), intersect(a, rect(5, -5, 20, 8))]
  put [intersect(a, rect(10, 0, 20, 10)), intersect(a, rect(20, 20, 30, 30))]
  put [a.union(rect(0.5, 0, 1, 1)), intersect(rect(0, 0, 10.5, 10), a)]
end)L",
     "-- [rect(0, -5, 20, 10), rect(5, 0, 10, 8)]\n"
     "-- [rect(0, 0, 0, 0), rect(0, 0, 0, 0)]\n"
     "-- [rect(0, 0, 10, 10), rect(0, 0, 10, 10)]\n"},
    {"offset_and_inflate", R"L(
on test
  r = rect(10, 20, 30, 40)
  put [offset(r, 5, -5), inflate(r, 2, -3), r.offset(0.5, 0), r]
  put offset(rect(2147483647, 0, 0, 0), 1, 0)
end)L",
     "-- [rect(15, 15, 35, 35), rect(8, 23, 32, 37), rect(10.5000, 20, 30.5000, 40), "
     "rect(10, 20, 30, 40)]\n"
     "-- rect(-2147483648, 0, 1, 0)\n"},
    {"inside_wants_a_point_and_a_rect",
     "on test\n  put inside(rect(0, 0, 1, 1), point(0, 0))\nend\n",
     "error: test.ls:2: in handler test: inside() needs a point first, got a rect\n"},
    {"offset_wants_numbers", "on test\n  put offset(rect(0, 0, 1, 1), \"a\", 0)\nend\n",
     "error: test.ls:2: in handler test: offset()'s horizontal must be a number, got a string\n"},
    {"offset_of_text_takes_two", "on test\n  put offset(\"b\", \"abc\", 1)\nend\n",
     "error: test.ls:2: in handler test: offset() takes the text to find and the text to look "
     "in, or a rect and how far to move it, got 3 arguments\n"},
    {"union_wants_rects", "on test\n  put union(rect(0, 0, 1, 1), [0, 0, 1, 1])\nend\n",
     "error: test.ls:2: in handler test: union()'s second argument must be a rect, got a list\n"},
};
INSTANTIATE_TEST_SUITE_P(Geometry, LingoMoreTest, ::testing::ValuesIn(kGeometry), CaseName);

}  // namespace
}  // namespace host::lingo
