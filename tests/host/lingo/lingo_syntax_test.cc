// The Lingo that Director authors write: dot syntax and the older forms, `case`, `if` with its
// `else` on the next line, the kinds of `repeat`, continued lines, chunk expressions, the
// movie's properties and objects, and the errors each of them gives when it is malformed.
// Each script's `test` handler runs; the expected text holds everything it printed.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::ScriptCase;

class LingoSyntaxTest : public ::testing::TestWithParam<ScriptCase> {};

// RunTestHandler parses the script, calls its `test` handler, and returns everything printed, with
// any error as a last line.
TEST_P(LingoSyntaxTest, PrintsWhatDirectorPrints) {
  EXPECT_EQ(testing::RunTestHandler(GetParam().script), GetParam().expected);
}

// gtest requires parameter names to be unique and made of letters, digits and underscores only,
// hence the snake-case case names.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// Setting pl.pos.loc.locV writes back through both nested lists into the point they hold, and `the
// name of pl` reads the #name key. A char past the end of a string gives EMPTY rather than an
// error, as char[20] of a 13-character string shows.
const ScriptCase kDotSyntax[] = {
    {"nested_properties_read_and_set", R"(
on test
  pl = [#pos: [#loc: point(1, 2)], #name: "ball"]
  put pl.pos.loc.locH
  pl.pos.loc.locV = 9
  pl.name = "cube"
  put pl
  set the name of pl to "cone"
  put the name of pl
  put the locH of pl.pos.loc
end)",
     "-- 1\n-- [#pos: [#loc: point(1, 9)], #name: \"cube\"]\n-- \"cone\"\n-- 1\n"},
    {"method_calls_on_values", R"(
on test
  l = [3, 1]
  l.append(7)
  put l.count() && l.getAt(3)
  put [#a: [5, 6]].a.count
end)",
     "-- \"3 7\"\n-- 2\n"},
    {"chunks_in_dot_form", R"(
on test
  s = "one two three"
  put s.char[2..4]
  put s.word[1..2]
  put s.word[3].char[1]
  put s.word.count
  put s.char[20]
end)",
     "-- \"ne \"\n-- \"one two\"\n-- \"t\"\n-- 3\n-- \"\"\n"},
};
INSTANTIATE_TEST_SUITE_P(DotSyntax, LingoSyntaxTest, ::testing::ValuesIn(kDotSyntax), CaseName);

// String branches match regardless of case, so "GO" takes the "go" branch. A branch may list
// several values separated by commas. Only the first matching branch runs, and a value no branch
// matches runs nothing when there is no otherwise. Inside a case, next repeat and exit repeat act
// on the enclosing loop. For i from 1 to 5, only i = 3 gives 0 mod 3 and prints, and exit repeat
// would need i > 4 with i mod 3 = 0, which no i up to 5 meets.
const ScriptCase kCase[] = {
    {"branches_one_line_multi_line_and_otherwise", R"(
on pick x
  case x of
    1: put "one"
    2, 3: put "two or three"
    "go":
      put "go"
      put "went"
    #sym: put "symbol"
    otherwise
      put "other" && x
  end case
end
on test
  repeat with x in [1, 3, "GO", #sym, 9]
    pick(x)
  end repeat
end)",
     "-- \"one\"\n-- \"two or three\"\n-- \"go\"\n-- \"went\"\n-- \"symbol\"\n-- \"other 9\"\n"},
    {"first_matching_branch_only_and_no_otherwise", R"(
on test
  case (1 + 1) of
    2: put "first"
    2: put "second"
  end case
  case 5 of
    1: put "none"
  end case
  put "after"
end)",
     "-- \"first\"\n-- \"after\"\n"},
    {"nested_statements_and_exit_repeat", R"(
on test
  repeat with i = 1 to 5
    case i mod 3 of
      0:
        if i > 4 then exit repeat
        put "three" && i
      otherwise: next repeat
    end case
  end repeat
end)",
     "-- \"three 3\"\n"},
    // `the itemDelimiter of` would read the next line as its object without the line's end.
    {"a_movie_property_as_the_value",
     "on test\n  case the itemDelimiter of\n    \",\": put \"comma\"\n  end case\n"
     "  put the itemDelimiter of \"x\"\nend\n",
     "-- \"comma\"\nerror: test.ls:5: in handler test: a string has no property "
     "'itemDelimiter'\n"},
    {"missing_of", "on test\n  case x\n    1: put 1\n  end case\nend\n",
     "error: test.ls:2: in handler test: expected 'of' after the value of 'case', found the end "
     "of the line\n"},
    {"statement_before_the_first_branch", "on test\n  case 1 of\n    put 1\n  end case\nend\n",
     "error: test.ls:3: in handler test: expected a value and ':' to start a branch of 'case', "
     "found 'put'\n"},
    {"no_end_case", "on test\n  case 1 of\n    1: put 1\nend\n",
     "error: test.ls:4: in handler test: expected 'case' after 'end' to close 'case', found the "
     "end of the line\n"},
    {"two_otherwise",
     "on test\n  case 1 of\n    otherwise put 1\n    otherwise put 2\n"
     "  end case\nend\n",
     "error: test.ls:4: in handler test: 'case' has two 'otherwise' branches\n"},
    {"otherwise_outside_case", "on test\n  otherwise put 1\nend\n",
     "error: test.ls:2: in handler test: 'otherwise' outside a 'case'\n"},
};
INSTANTIATE_TEST_SUITE_P(Case, LingoSyntaxTest, ::testing::ValuesIn(kCase), CaseName);

// An else at the start of a line joins the one-line if just above it. With nested one-line ifs,
// else binds to the nearest if. In the second script "d" is not printed, because its else belongs
// to the inner if, which the false outer if never reaches. A bare else on its own line closes the
// branch of the block if instead.
const ScriptCase kIfElse[] = {
    {"else_on_the_next_line", R"(
on test
  repeat with x in [1, 2, 3]
    if x = 1 then put "one"
    else if x = 2 then put "two"
    else put "many"
  end repeat
end)",
     "-- \"one\"\n-- \"two\"\n-- \"many\"\n"},
    {"nested_one_line_ifs_take_the_nearest_else", R"(
on test
  if 1 then if 0 then put "a" else put "b"
  if 0 then if 1 then put "c"
  else put "d"
  put "end"
end)",
     "-- \"b\"\n-- \"end\"\n"},
    {"bare_else_stays_with_the_block_if", R"(
on test
  if 0 then
    if 1 then put "inner"
  else
    put "outer else"
  end if
end)",
     "-- \"outer else\"\n"},
};
INSTANTIATE_TEST_SUITE_P(IfElse, LingoSyntaxTest, ::testing::ValuesIn(kIfElse), CaseName);

// `down to` counts 3, 2, 1. next repeat skips "b". exit repeat leaves once i is 3, so only 10 and
// 20 print.
const ScriptCase kRepeat[] = {
    {"every_form", R"(
on test
  n = 0
  repeat while n < 3
    n = n + 1
  end repeat
  put n
  repeat with i = 3 down to 1
    put i
  end repeat
  repeat with w in ["a", "b", "c"]
    if w = "b" then next repeat
    put w
  end repeat
  repeat with i = 1 to 10
    if i > 2 then exit repeat
    put i * 10
  end repeat
end)",
     "-- 3\n-- 3\n-- 2\n-- 1\n-- \"a\"\n-- \"c\"\n-- 10\n-- 20\n"},
    {"without_end_repeat", "on test\n  repeat with i = 1 to 2\n    put i\nend\n",
     "error: test.ls:4: in handler test: expected 'repeat' after 'end' to close 'repeat', found "
     "the end of the line\n"},
    {"next_repeat_outside_a_loop", "on test\n  next repeat\nend\n",
     "error: test.ls:2: in handler test: 'next repeat' outside a repeat loop\n"},
};
INSTANTIATE_TEST_SUITE_P(Repeat, LingoSyntaxTest, ::testing::ValuesIn(kRepeat), CaseName);

const ScriptCase kLines[] = {
    {"byte_order_mark_and_comments_everywhere",
     "\xEF\xBB\xBF-- a movie script\non test -- the handler\n  put 1 -- one\n  -- nothing\n"
     "end -- done\n",
     "-- 1\n"},
    {"continued_lines_in_utf8_and_the_code_page",
     "on test\n  put 1 + \xC2\xAC\n    2\n  put [1, \xAC\n   3]\nend\n", "-- 3\n-- [1, 3]\n"},
    {"continued_string", "on test\n  put \"abc\xC2\xAC\ndef\"\n  put 2\nend\n",
     "-- \"abcdef\"\n-- 2\n"},
    {"line_numbers_count_continued_lines",
     "on test\n  x = \"a\xC2\xAC\nb\" & \xC2\xAC\n  \"c\"\n  put x\n  put y\nend\n",
     "-- \"abc\"\nerror: test.ls:6: in handler test: variable 'y' is used before it has a value\n"},
};
INSTANTIATE_TEST_SUITE_P(Lines, LingoSyntaxTest, ::testing::ValuesIn(kLines), CaseName);

// With the default comma delimiter, item 2 runs across the RETURN, giving "gamma\rdelta". A number
// is read as its text, so char 3 of 12345 is "3". Runs of spaces separate words, so "a b  c" holds
// 3 words in 6 chars. A trailing delimiter adds no item, so "x,y," holds 2 items. Chars count
// characters, not bytes, giving 12 for "café au lait". Putting into item 4 of "a" pads it with
// delimiters, giving "a,,,d".
const ScriptCase kChunks[] = {
    {"reading_each_kind", R"(
on test
  s = "alpha beta,gamma" & RETURN & "delta"
  put char 2 to 4 of s
  put word 2 of s
  put item 2 of s
  put line 2 of s
  put word 1 of line 2 of s
  put char 3 of 12345
  put word 9 of s
end)",
     "-- \"lph\"\n-- \"beta,gamma\"\n-- \"gamma\rdelta\"\n-- \"delta\"\n"
     "-- \"delta\"\n-- \"3\"\n-- \"\"\n"},
    {"number_of_and_last", R"(
on test
  s = "a b  c"
  put the number of words in s
  put the number of chars in s
  put the last word of s
  put the number of items in "x,y,"
  put the number of lines in EMPTY
  put the last char of "xyz"
end)",
     "-- 3\n-- 6\n-- \"c\"\n-- 2\n-- 0\n-- \"z\"\n"},
    {"chars_are_characters_not_bytes", R"(
on test
  s = "café au lait"
  put char 4 of s
  put the number of chars in s
  put char 3 to 5 of s
  put "E" into char 4 of s
  put s
  delete char 1 of s
  put s
end)",
     "-- \"é\"\n-- 12\n-- \"fé \"\n-- \"cafE au lait\"\n-- \"afE au lait\"\n"},
    {"item_delimiter", R"(
on test
  put the itemDelimiter
  set the itemDelimiter to ";"
  put item 2 of "a,b;c"
  the itemDelimiter = ","
  put item 2 of "a,b;c"
end)",
     "-- \",\"\n-- \"c\"\n-- \"b;c\"\n"},
    {"put_into_after_before_and_delete", R"(
on test
  s = "one two three"
  put "ONE" into word 1 of s
  put "!" after word 2 of s
  put "<" before char 1 of s
  put s
  delete word 2 of s
  put s
  delete char 1 of s
  put s
  t = "a"
  put "d" into item 4 of t
  put t
  delete item 2 of t
  put t
  put "x" into char 1 of word 2 of s
  put s
end)",
     "-- \"<ONE two! three\"\n-- \"<ONE three\"\n-- \"ONE three\"\n-- \"a,,,d\"\n-- \"a,,d\"\n"
     "-- \"ONE xhree\"\n"},
    {"chunk_of_a_list_is_an_error", "on test\n  put word 1 of [1]\nend\n",
     "error: test.ls:2: in handler test: 'word' needs text to take chunks of, got a list\n"},
    {"position_before_the_first_is_an_error",
     "on test\n  s = \"ab\"\n  put \"x\" into char 0 of s\nend\n",
     "error: test.ls:3: in handler test: chunk positions count from 1, got 0\n"},
    {"chunk_without_of", "on test\n  put word 1 s\nend\n",
     "error: test.ls:2: in handler test: expected 'of' after the position of 'word', found 's'\n"},
    {"delete_needs_a_chunk", "on test\n  s = 1\n  delete s\nend\n",
     "error: test.ls:3: in handler test: 'delete' needs a chunk of a variable, such as 'delete "
     "word 2 of s'\n"},
};
INSTANTIATE_TEST_SUITE_P(Chunks, LingoSyntaxTest, ::testing::ValuesIn(kChunks), CaseName);

const ScriptCase kMovie[] = {
    {"movie_properties", R"(
on test
  put the frame
  put the milliseconds
  put the ticks
  put the platform
  put the floatPrecision
  set the floatPrecision to 4
  put the timer
  startTimer
  put the timer
  put the moviePath
end)",
     "-- 7\n-- 2500\n-- 150\n-- \"Windows,32\"\n-- 4\n-- 150\n-- 0\n-- \"\"\n"},
    {"movie_objects", R"(
global gScore
on test
  gScore = 5
  put _global.gScore
  _global.gLives = 3
  show()
  put _movie.frame
  _player.itemDelimiter = ":"
  put item 2 of "a:b"
  put _player.itemDelimiter
  put _system.milliseconds
  put _system.environmentPropList.platform
  _player.alert("hi")
end
on show
  global gLives
  put gLives
end)",
     "-- 5\n-- 3\n-- 7\n-- \"b\"\n-- \":\"\n-- 2500\n-- \"Windows,32\"\nalert: hi\n"},
    {"read_only_property", "on test\n  set the frame to 3\nend\n",
     "error: test.ls:2: in handler test: 'the frame' cannot be set: the movie keeps it\n"},
    {"double_click_is_not_there_yet", "on test\n  put 1\n  put _mouse.doubleClick\nend\n",
     "-- 1\nerror: test.ls:3: in handler test: '_mouse.doubleClick' is not available yet\n"},
    {"unknown_member_runs_into_its_error",
     "on test\n  if 0 then _movie.preLoad(3)\n  _movie.preLoad(3)\nend\n",
     "error: test.ls:3: in handler test: '_movie.preLoad' is not available yet\n"},
    {"a_sprite_coordinate_goes_back_into_its_loc", R"(
on test
  put 1
  sprite(1).loc.locH = 5
  put sprite(1).loc
end)",
     "-- 1\n-- point(5, 0)\n"},
    {"member_text", "on test\n  put member(\"x\").text\nend\n",
     "error: test.ls:2: in handler test: 'member' needs the movie's cast, and this movie was "
     "given none\n"},
    {"set_the_property_of_a_sprite",
     "on test\n  set the locH of sprite 2 to 10\n  put the locH of sprite 2\nend\n", "-- 10\n"},
};
INSTANTIATE_TEST_SUITE_P(Movie, LingoSyntaxTest, ::testing::ValuesIn(kMovie), CaseName);

}  // namespace
}  // namespace host::lingo
