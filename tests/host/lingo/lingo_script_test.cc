// Movie scripts with the output they must print. Each script's `test` handler runs; the
// expected text holds every message-window line, alert and error, in order.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::ScriptCase;

class LingoScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LingoScriptTest, PrintsWhatDirectorPrints) {
  EXPECT_EQ(testing::RunTestHandler(GetParam().script), GetParam().expected);
}

// How the message window shows each kind of value.
const ScriptCase kPrinting[] = {
    {"integers_and_floats", R"(
on test
  put 12
  put -7
  put 3.5
  put 1.0 / 3
  put 2.0
  put 1e3
end)",
     "-- 12\n-- -7\n-- 3.5000\n-- 0.3333\n-- 2.0000\n-- 1000.0000\n"},
    {"strings_symbols_void", R"(
on test
  put "abc"
  put EMPTY
  put QUOTE & "hi" & QUOTE
  put #Name
  put VOID
  put TRUE
  put FALSE
end)",
     "-- \"abc\"\n-- \"\"\n-- \"\"hi\"\"\n-- #Name\n-- <Void>\n-- 1\n-- 0\n"},
    {"points_rects_lists", R"(
on test
  put point(10, 20)
  put rect(1, 2, 3, 4)
  put [1, 2]
  put []
  put [#a: 1, #b: "x"]
  put [:]
  put [[1, [2]], point(0, -1), #s, "t", 1.5]
  put ["k": 1]
end)",
     "-- point(10, 20)\n-- rect(1, 2, 3, 4)\n-- [1, 2]\n-- []\n-- [#a: 1, #b: \"x\"]\n"
     "-- [:]\n-- [[1, [2]], point(0, -1), #s, \"t\", 1.5000]\n-- [\"k\": 1]\n"},
    {"symbols_keep_their_first_spelling", R"(
on test
  put [#Left, #LEFT, #left]
  put #LEFT = #left
end)",
     "-- [#Left, #Left, #Left]\n-- 1\n"},
    // The list holds itself until the cycle is cut, so that it is freed.
    {"a_list_holding_itself_prints_32_levels", R"(
on test
  l = [1]
  append l, l
  put length(string(l))
  put chars(string(l), 1, 12)
  deleteAt l, 2
  put l
end)",
     "-- 165\n-- \"[1, [1, [1, \"\n-- [1]\n"},
};
INSTANTIATE_TEST_SUITE_P(Printing, LingoScriptTest, ::testing::ValuesIn(kPrinting),
                         [](const auto& info) { return std::string(info.param.name); });

// Operators, their precedence and the conversions they make.
const ScriptCase kExpressions[] = {
    {"arithmetic_and_precedence", R"(
on test
  put 1 + 2 * 3
  put (1 + 2) * 3
  put 7 / 2
  put -7 / 2
  put 7 mod 3
  put -7 mod 3
  put 7.0 / 2
  put 2 * 1.5
  put - 3 - 4
  put 2147483647 + 1
  put 10 - 2 - 3
end)",
     "-- 7\n-- 9\n-- 3\n-- -3\n-- 1\n-- -1\n-- 3.5000\n-- 3.0000\n-- -7\n-- -2147483648\n-- 5\n"},
    {"comparisons_and_logic", R"(
on test
  put 1 < 2
  put 2 <= 1
  put 3 = 3.0
  put "abc" = "ABC"
  put "abc" <> "abd"
  put "apple" < "Banana"
  put 1 = "1"
  put [1, 2] = [1, 2]
  put point(1, 2) = point(1, 2)
  put 1 < 2 and 2 < 1
  put 1 < 2 or 2 < 1
  put not 1 = 2
  put not TRUE
  put "Hello World" contains "world"
  put "Hello" starts "he"
end)",
     "-- 1\n-- 0\n-- 1\n-- 1\n-- 1\n-- 1\n-- 1\n-- 1\n-- 1\n-- 0\n-- 1\n-- 1\n-- 0\n-- 1\n-- 1\n"},
    {"and_or_skip_their_right_side", R"(
on test
  put FALSE and boom()
  put TRUE or boom()
end
on boom
  alert "evaluated"
  return 1
end)",
     "-- 0\n-- 1\n"},
    {"concatenation", R"(
on test
  put "a" & "b"
  put "a" && "b"
  put "n=" & 1 + 2
  put "f=" & 0.5
  put "s=" & #sym & "," & [1, "x"] & point(1, 2)
  put "v=" & VOID & "."
end)",
     "-- \"ab\"\n-- \"a b\"\n-- \"n=3\"\n-- \"f=0.5000\"\n-- \"s=sym,[1, \"x\"]point(1, 2)\"\n"
     "-- \"v=.\"\n"},
    {"point_and_rect_arithmetic", R"(
on test
  put point(1, 2) + point(10, 20)
  put point(5, 5) - point(1, 2)
  put point(3, 4) * 2
  put 2 * point(3, 4)
  put point(7, 9) / 2
  put rect(0, 0, 10, 20) + rect(1, 1, 1, 1)
  put rect(0, 0, 10, 20) * 0.5
  put -point(1, -2)
end)",
     "-- point(11, 22)\n-- point(4, 3)\n-- point(6, 8)\n-- point(6, 8)\n-- point(3, 4)\n"
     "-- rect(1, 1, 11, 21)\n-- rect(0.0000, 0.0000, 5.0000, 10.0000)\n-- point(-1, 2)\n"},
    {"properties_of_points_and_rects", R"(
on test
  p = point(10, 20)
  r = rect(1, 2, 31, 42)
  put p.locH & "," & p.locV
  put [r.left, r.top, r.right, r.bottom, r.width, r.height]
  put the left of r + the width of r
  put the locV of p
  put p[1] + r[4]
  put [1, 2, 3].count
  put "abc".length
end)",
     "-- \"10,20\"\n-- [1, 2, 31, 42, 30, 40]\n-- 31\n-- 20\n-- 52\n-- 3\n-- 3\n"},
    {"movie_properties", R"(
on test
  put the frame
  put the milliSeconds
  put the ticks
  put the stageRight & "x" & the stageBottom
  put [the stageLeft, the stageTop]
end)",
     "-- 7\n-- 2500\n-- 150\n-- \"320x240\"\n-- [0, 0]\n"},
    {"constants", R"(
on test
  put [TRUE, FALSE, VOID, EMPTY, SPACE, length(TAB & RETURN), PI]
end)",
     "-- [1, 0, <Void>, \"\", \" \", 2, 3.1416]\n"},
};
INSTANTIATE_TEST_SUITE_P(Expressions, LingoScriptTest, ::testing::ValuesIn(kExpressions),
                         [](const auto& info) { return std::string(info.param.name); });

// Every statement form: assignments, put, if, repeat, handlers, globals, commands.
const ScriptCase kStatements[] = {
    {"assignment_forms", R"(
on test
  set a = 1
  set b to 2
  c = 3
  put a + b + c
  SET A TO a * 10
  put A
end)",
     "-- 6\n-- 10\n"},
    {"put_into_after_before", R"(
on test
  put 5 into x
  put x
  put "ab" into s
  put "cd" after s
  put ">" before s
  put s
  put 1 after s
  put s
end)",
     "-- 5\n-- \">abcd\"\n-- \">abcd1\"\n"},
    {"if_one_line_and_block_forms", R"(
on test
  if 1 < 2 then put "one-line"
  if 1 > 2 then put "no" else put "else"
  if TRUE then
    put "block"
  end if
  repeat with n in [1, 2, 3, 4]
    if n = 1 then
      put "first"
    else if n = 2 then
      put "second"
    else if n = 3 then put "third"
    else
      put "other" && n
    end if
  end repeat
  if VOID then put "void is true" else put "void is false"
end)",
     "-- \"one-line\"\n-- \"else\"\n-- \"block\"\n-- \"first\"\n-- \"second\"\n"
     "-- \"third\"\n-- \"other 4\"\n-- \"void is false\"\n"},
    {"nested_ifs_take_their_own_else", R"(
on test
  repeat with a in [0, 1]
    repeat with b in [0, 1]
      if a then
        if b then put "ab" else put "a"
      else
        if b then
          put "b"
        else
          put "-"
        end if
      end if
    end repeat
  end repeat
end)",
     "-- \"-\"\n-- \"b\"\n-- \"a\"\n-- \"ab\"\n"},
    {"else_on_a_later_line_belongs_to_the_block_if", R"(
on test
  repeat with a in [0, 1]
    if a then
      if FALSE then put "never"
    else
      put "outer else" && a
    end if
  end repeat
end)",
     "-- \"outer else 0\"\n"},
    {"repeat_forms", R"(
on test
  s = ""
  repeat with i = 1 to 3
    put i after s
  end repeat
  repeat with i = 3 down to 1
    put i after s
  end repeat
  repeat with i = 5 to 4
    put "never" after s
  end repeat
  n = 0
  repeat while n < 3
    n = n + 1
  end repeat
  repeat with x in [#a: "p", #b: "q"]
    put x after s
  end repeat
  put s & n
end)",
     "-- \"123321pq3\"\n"},
    {"exit_and_next_repeat", R"(
on test
  s = ""
  repeat with i = 1 to 10
    if i mod 2 = 0 then next repeat
    if i > 7 then exit repeat
    put i after s
  end repeat
  repeat while TRUE
    exit repeat
  end repeat
  put s
end)",
     "-- \"1357\"\n"},
    {"changing_the_loop_variable_does_not_change_the_turns", R"(
on test
  n = 0
  repeat with i = 1 to 3
    i = 100
    n = n + 1
  end repeat
  l = [1, 2, 3]
  repeat with x in l
    append l, x
  end repeat
  put [n, count(l)]
end)",
     "-- [3, 6]\n"},
    {"handlers_arguments_and_results", R"(
on test
  put add(1, 2)
  put add(1)
  put add(1, 2, 3)
  put noResult()
  put fact(10)
  greet "you", "!"
  greet("me", "?")
  put early(5)
end
on add a, b
  if voidP(b) then return "b is void"
  return a + b
end
on noResult
  nothing
end
on fact n
  if n <= 1 then return 1
  return n * fact(n - 1)
end
on greet who, mark
  put "hello" && who & mark
end greet
on early x
  if x > 1 then
    return "big"
  end if
  exit
  return "never"
end)",
     "-- 3\n-- \"b is void\"\n-- 3\n-- <Void>\n-- 3628800\n-- \"hello you!\"\n"
     "-- \"hello me?\"\n-- \"big\"\n"},
    {"names_ignore_case", R"(
on test
  Total = 1
  put TOTAL + total
  put DOUBLE(4)
end
on Double x
  return X * 2
end)",
     "-- 2\n-- 8\n"},
    {"globals_in_handlers_and_script", R"(
global gShared
on test
  global gCount
  gCount = 1
  gShared = "s"
  bump
  bump
  put gCount
  put readShared()
  put undeclared()
end
on bump
  global gCount
  gCount = gCount + 1
end
on readShared
  return gShared
end
on undeclared
  global gNever
  return gNever
end)",
     "-- 3\n-- \"s\"\n-- <Void>\n"},
    {"element_and_property_assignment", R"(
on test
  l = [1, 2, 3]
  l[2] = 20
  p = point(1, 2)
  p.locH = 100
  p[2] = 200
  r = rect(0, 0, 10, 10)
  set the right of r to 50
  r.top = 5
  pl = [#a: 1]
  pl.b = 2
  pl[#a] = 10
  nested = [[1, 2], point(0, 0)]
  nested[1][2] = 9
  nested[2].locV = 4
  put [l, p, r, pl, nested]
end)",
     "-- [[1, 20, 3], point(100, 200), rect(0, 5, 50, 10), [#a: 10, #b: 2], "
     "[[1, 9], point(0, 4)]]\n"},
    {"lists_are_shared_by_reference", R"(
on test
  a = [1]
  b = a
  append b, 2
  c = duplicate(a)
  append c, 3
  fill a
  put [a, c]
end
on fill l
  add l, #filled
end)",
     "-- [[1, 2, #filled], [1, 2, 3]]\n"},
    {"comments_continuations_and_blank_lines", R"(
-- a comment before the handlers

on test -- a comment after the name
  x = 1 + \
      2
  -- a comment line
  put x  -- a comment after a statement

  put "a -- not a comment"
end)",
     "-- 3\n-- \"a -- not a comment\"\n"},
    {"alert_never_waits", R"(
on test
  alert "first"
  alert 42
  put "after"
end)",
     "alert: first\nalert: 42\n-- \"after\"\n"},
    {"halt_stops_every_handler", R"(
on test
  put "before"
  stopHere
  put "after"
end
on stopHere
  halt
end)",
     "-- \"before\"\nhalted\n"},
    {"go_to_the_frame_and_updateStage_are_accepted", R"(
on test
  updateStage
  go to the frame
  go the frame
  put "looped"
end)",
     "-- \"looped\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Statements, LingoScriptTest, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.name); });

// Built-in functions on lists and values.
const ScriptCase kBuiltins[] = {
    {"linear_lists", R"(
on test
  l = [10, 20]
  append l, 30
  add l, 40
  addAt l, 1, 5
  put l
  put [count(l), getAt(l, 2), l[3], getLast(l), getOne(l, 30), getOne(l, 99), getPos(l, 40)]
  setAt l, 1, 6
  deleteAt l, 2
  deleteOne l, 40
  put l
  setAt l, 5, 1
  put l
  addAt l, 8, 2
  put l
  put [getLast([]), getaProp(l, 99), getProp(l, 1), l.getAt(2), l.count()]
end)",
     "-- [5, 10, 20, 30, 40]\n-- [5, 10, 20, 40, 4, 0, 5]\n-- [6, 20, 30]\n"
     "-- [6, 20, 30, 0, 1]\n-- [6, 20, 30, 0, 1, 0, 0, 2]\n-- [<Void>, <Void>, 6, 20, 8]\n"},
    {"property_lists", R"(
on test
  pl = [#x: 1, #y: 2]
  setaProp pl, #z, 3
  setaProp pl, #x, 10
  put pl
  put [getProp(pl, #y), getaProp(pl, #none), pl[#z], pl[1], pl.y, getOne(pl, 3)]
  addProp pl, #x, 99
  put [count(pl), getPropAt(pl, 4), getPos(pl, 2)]
  deleteProp pl, #x
  put pl
  setProp pl, #y, 20
  put pl
  deleteAt pl, 1
  put pl
end)",
     "-- [#x: 10, #y: 2, #z: 3]\n-- [2, <Void>, 3, 10, 2, #z]\n-- [4, #x, 2]\n"
     "-- [#y: 2, #z: 3, #x: 99]\n-- [#y: 20, #z: 3, #x: 99]\n-- [#z: 3, #x: 99]\n"},
    {"conversions", R"(
on test
  put [integer(3.5), integer(-3.5), integer(2.4), integer("42"), integer(" 7 "), integer("x")]
  put [float(2), float("1.25"), float("nope")]
  put [string(12), string(1.5), string(#abc), string("s"), string([1, "a"])]
  put symbol("hello")
end)",
     "-- [4, -4, 2, 42, 7, <Void>]\n-- [2.0000, 1.2500, <Void>]\n"
     "-- [\"12\", \"1.5000\", \"abc\", \"s\", \"[1, \"a\"]\"]\n-- #hello\n"},
    {"numbers", R"(
on test
  put [abs(-3), abs(2.5), abs(-0.5), sqrt(16), sqrt(2), sqrt(2.0)]
  put [min(3, 1, 2), max(3, 1, 2), max([4, 9, 2]), min([]), max(1, 2.5)]
end)",
     "-- [3, 2.5000, 0.5000, 4, 1, 1.4142]\n-- [1, 3, 9, <Void>, 2.5000]\n"},
    {"types", R"(
on test
  put [ilk(1), ilk(1.0), ilk("s"), ilk(#s), ilk(point(0, 0)), ilk(rect(0, 0, 0, 0))]
  put [ilk([]), ilk([:]), ilk(VOID)]
  put [ilk([:], #list), ilk([:], #propList), ilk(1, #float)]
  put [voidP(VOID), voidP(0), listP([]), listP([:]), listP("l")]
  put [integerP(1), floatP(1), stringP("s"), symbolP(#s), objectP([])]
end)",
     "-- [#integer, #float, #string, #symbol, #point, #rect]\n-- [#list, #propList, #void]\n"
     "-- [1, 1, 0]\n-- [1, 0, 1, 1, 0]\n-- [1, 0, 1, 1, 1]\n"},
    {"points_rects_and_text", R"(
on test
  put rect(point(1, 2), point(3, 4))
  put point(1.4, 2.6)
  put [length("hello"), chars("hello", 2, 4), chars("hello", 0, 99), chars("hello", 4, 2)]
end)",
     "-- rect(1, 2, 3, 4)\n-- point(1.4000, 2.6000)\n-- [5, \"ell\", \"hello\", \"\"]\n"},
};
INSTANTIATE_TEST_SUITE_P(Builtins, LingoScriptTest, ::testing::ValuesIn(kBuiltins),
                         [](const auto& info) { return std::string(info.param.name); });

// Scripts that cannot be parsed: the first error, with its line.
const ScriptCase kSyntaxErrors[] = {
    {"statement_outside_a_handler", "on test\nend\nput 1\n",
     "error: test.ls:3: expected 'on' to start a handler, found 'put'\n"},
    {"handler_without_end", "on test\n  put 1\n",
     "error: test.ls:3: in handler test: handler 'test' has no 'end'\n"},
    {"handler_inside_handler", "on test\n  put 1\non other\nend\n",
     "error: test.ls:3: in handler test: 'on' inside a handler: the handler before it has no "
     "'end'\n"},
    {"if_without_end_if", "on test\n  if 1 then\n    put 1\nend\n",
     "error: test.ls:4: in handler test: expected 'if' after 'end' to close 'if', found the end of "
     "the line\n"},
    {"if_without_then", "on test\n  if 1 put 2\nend\n",
     "error: test.ls:2: in handler test: expected 'then' after the condition of 'if', found "
     "'put'\n"},
    {"repeat_without_end", "on test\n  repeat while 1\n    nothing\n  end if\nend\n",
     "error: test.ls:4: in handler test: expected 'repeat' after 'end' to close 'repeat', found "
     "'if'\n"},
    {"repeat_with_bad_form", "on test\n  repeat for 3\n  end repeat\nend\n",
     "error: test.ls:2: in handler test: expected 'while' or 'with' after 'repeat', found 'for'\n"},
    {"else_without_if", "on test\n  else\nend\n",
     "error: test.ls:2: in handler test: 'else' without a matching 'if'\n"},
    {"exit_repeat_outside_a_loop", "on test\n  exit repeat\nend\n",
     "error: test.ls:2: in handler test: 'exit repeat' outside a repeat loop\n"},
    {"unclosed_string", "on test\n  put \"abc\nend\n",
     "error: test.ls:2: in handler test: string not closed before the end of the line\n"},
    {"unknown_character", "on test\n  put 1 ? 2\nend\n",
     "error: test.ls:2: in handler test: unexpected character '?'\n"},
    {"missing_operand", "on test\n  put 1 +\nend\n",
     "error: test.ls:2: in handler test: expected an expression, found the end of the line\n"},
    {"unclosed_parenthesis", "on test\n  put (1 + 2\nend\n",
     "error: test.ls:2: in handler test: expected ')' to close '(', found the end of the line\n"},
    {"unclosed_list", "on test\n  put [1, 2\nend\n",
     "error: test.ls:2: in handler test: expected ']' to close the list, found the end of the "
     "line\n"},
    {"junk_after_a_statement", "on test\n  x = 1 2\nend\n",
     "error: test.ls:2: in handler test: expected the end of the line, found the number 2\n"},
    {"assignment_to_a_call", "on test\n  foo() = 1\nend\n",
     "error: test.ls:2: in handler test: cannot assign to this expression\n"},
    {"handler_defined_twice", "on test\nend\non Test\nend\n",
     "error: test.ls:3: handler 'Test' is defined twice\n"},
    {"go_to_another_movie", "on test\n  go to movie \"other\"\nend\n",
     "error: test.ls:2: in handler test: 'go to movie' is not available yet: the player plays one "
     "movie\n"},
    {"symbol_without_name", "on test\n  put #1\nend\n",
     "error: test.ls:2: in handler test: '#' must be followed by a symbol's name\n"},
};
INSTANTIATE_TEST_SUITE_P(SyntaxErrors, LingoScriptTest, ::testing::ValuesIn(kSyntaxErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Errors while running: the line of the statement that failed, and nothing after it runs.
const ScriptCase kRuntimeErrors[] = {
    {"unknown_handler", "on test\n  put 1\n  frobnicate 2\n  put 3\nend\n",
     "-- 1\nerror: test.ls:3: in handler test: handler 'frobnicate' is not defined\n"},
    {"builtin_with_too_few_arguments", "on test\n  put point(1)\nend\n",
     "error: test.ls:2: in handler test: point() expects 2 arguments, got 1\n"},
    {"builtin_with_too_many_arguments", "on test\n  put count([], 1)\nend\n",
     "error: test.ls:2: in handler test: count() expects 1 argument, got 2\n"},
    {"index_out_of_range", "on test\n  l = [1, 2]\n  put l[3]\nend\n",
     "error: test.ls:3: in handler test: index 3 is out of range 1 to 2\n"},
    {"division_by_zero", "on test\n  put 1 / 0\nend\n",
     "error: test.ls:2: in handler test: division by zero\n"},
    {"float_division_by_zero", "on test\n  put 1.0 / 0\nend\n",
     "error: test.ls:2: in handler test: division by zero\n"},
    {"adding_a_string", "on test\n  put 1 + \"a\"\nend\n",
     "error: test.ls:2: in handler test: cannot add an integer and a string\n"},
    {"condition_not_a_number", "on test\n  if \"yes\" then put 1\nend\n",
     "error: test.ls:2: in handler test: a condition must be a number (TRUE or FALSE), got a "
     "string\n"},
    {"variable_before_value", "on test\n  put y + 1\nend\n",
     "error: test.ls:2: in handler test: variable 'y' is used before it has a value\n"},
    {"global_not_declared_in_this_handler",
     "on test\n  global gCam\n  gCam = 1\n  other\nend\non other\n  put gCam\nend\n",
     "error: test.ls:7: in handler other, called from handler test (test.ls:4): variable 'gCam' "
     "is used before it has a value (a global "
     "of that name "
     "exists: is 'global gCam' missing?)\n"},
    {"runaway_recursion", "on test\n  down 1\nend\non down n\n  down n + 1\nend\n",
     "error: test.ls:5: in handler down, called from handler down (test.ls:5) 98 times, called "
     "from handler test (test.ls:2): calls of handlers (in 'down') nested more than 100 deep: "
     "runaway "
     "recursion?\n"},
    {"error_inside_a_called_handler_keeps_its_line",
     "on test\n  put helper()\nend\non helper\n  x = 1\n  return x.locH\nend\n",
     "error: test.ls:6: in handler helper, called from handler test (test.ls:2): an integer has "
     "no property 'locH'\n"},
    {"unknown_movie_property", "on test\n  put the colourDepth\nend\n",
     "error: test.ls:2: in handler test: unknown movie property 'the colourDepth'\n"},
    {"misspelt_movie_property", "on test\n  put the milisecond\nend\n",
     "error: test.ls:2: in handler test: unknown movie property 'the milisecond' (did you mean "
     "'the "
     "milliSeconds'?)\n"},
    {"misspelt_handler", "on test\n  put 1\n  moveBal 3\nend\non moveBall n\nend\n",
     "-- 1\nerror: test.ls:3: in handler test: handler 'moveBal' is not defined (did you mean "
     "'moveBall'?)\n"},
    {"misspelt_builtin", "on test\n  put lenght(\"abc\")\nend\n",
     "error: test.ls:2: in handler test: handler 'lenght' is not defined (did you mean "
     "'length'?)\n"},
    {"missing_property", "on test\n  put getProp([#a: 1], #b)\nend\n",
     "error: test.ls:2: in handler test: property #b not found in the list\n"},
    {"random_below_one", "on test\n  put random(0)\nend\n",
     "error: test.ls:2: in handler test: random() needs a number of at least 1, got 0\n"},
    {"setting_far_past_the_end", "on test\n  l = []\n  setAt l, 100000000, 1\nend\n",
     "error: test.ls:3: in handler test: index 100000000 is past the longest list (16777216 "
     "elements)\n"},
    {"xtra_without_any_loaded", "on test\n  x = new(xtra \"Velantor\")\nend\n",
     "error: test.ls:2: in handler test: unknown Xtra \"Velantor\"\n"},
    {"new_of_something_else", "on test\n  x = new(3)\nend\n",
     "error: test.ls:2: in handler test: new() needs an Xtra such as xtra \"Velantor\", got an "
     "integer\n"},
    {"method_on_a_list", "on test\n  put [1].frob()\nend\n",
     "error: test.ls:2: in handler test: cannot call 'frob' on a list\n"},
    // Without a score the movie has one frame: only going to it is allowed, and stays.
    {"go_elsewhere_without_a_score", "on test\n  go to the frame\n  put 1\n  go to frame 3\nend\n",
     "-- 1\nerror: test.ls:4: in handler test: go: the movie has no score, so it plays one frame "
     "and only 'go to the frame' stays there; a score.toml in the movie's folder gives it frames "
     "and labels\n"},
};
INSTANTIATE_TEST_SUITE_P(RuntimeErrors, LingoScriptTest, ::testing::ValuesIn(kRuntimeErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Lingo that authors write and the player does not understand yet: named as such, at its line,
// whether the parser or the run finds it.
const ScriptCase kUnsupported[] = {
    {"property_declaration", "property pSpeed\non test\nend\n",
     "error: test.ls:1: 'property' belongs in a parent script or a behaviour: make this file's "
     "first line '-- parent script' or '-- behaviour'\n"},
    {"sprite_method", "on test\n  put sprite(1).fly()\nend\n",
     "error: test.ls:2: in handler test: sprite 1 has no method 'fly': sprites answer "
     "intersects() and within()\n"},
    // Members need the cast that the player hands over; lingo_cast_test.cc runs them with one.
    {"member_call", "on test\n  put 1\n  put member(\"logo\").width\nend\n",
     "-- 1\nerror: test.ls:3: in handler test: 'member' needs the movie's cast, and this movie "
     "was given none\n"},
    {"field_target", "on test\n  put 1 into field \"name\"\nend\n",
     "error: test.ls:2: in handler test: 'field' needs the movie's cast, and this movie was given "
     "none\n"},
    {"sound_call", "on test\n  put sound(1)\nend\n",
     "error: test.ls:2: in handler test: 'sound' is not available yet: scripts here reach the "
     "score, its sprites and the cast's members, not sounds or windows\n"},
    {"colour_depth", "on test\n  put the colorDepth\nend\n",
     "error: test.ls:2: in handler test: 'the colorDepth' is not supported yet\n"},
    // What the player leaves out for good says so, instead of "handler ... is not defined".
    {"net_lingo", "on test\n  getNetText(\"http://example.org/\")\nend\n",
     "error: test.ls:2: in handler test: 'getNetText' is net Lingo, which this player leaves out: "
     "it has no network\n"},
    {"transition", "on test\n  puppetTransition 1\nend\n",
     "error: test.ls:2: in handler test: 'puppetTransition' is not available in this player: it "
     "draws no transitions\n"},
    {"file_io_xtra", "on test\n  x = new(xtra \"fileio\")\nend\n",
     "error: test.ls:2: in handler test: the FileIO Xtra is not available in this player: it "
     "reads and writes no files for scripts\n"},
};
INSTANTIATE_TEST_SUITE_P(Unsupported, LingoScriptTest, ::testing::ValuesIn(kUnsupported),
                         [](const auto& info) { return std::string(info.param.name); });

// Words that name unsupported constructs stay usable where they are plain names.
const ScriptCase kNotMistakenForUnsupported[] = {
    {"chunk_and_score_words_as_variables", R"(
on test
  line = 2
  word = "w"
  item = [1]
  sprite = 4
  repeat with i = line to 3
    put i
  end repeat
  put word & item[1] & sprite
  put chars("abc", 1, line)
end)",
     "-- 2\n-- 3\n-- \"w14\"\n-- \"ab\"\n"},
};
INSTANTIATE_TEST_SUITE_P(NotMistaken, LingoScriptTest,
                         ::testing::ValuesIn(kNotMistakenForUnsupported),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::lingo
