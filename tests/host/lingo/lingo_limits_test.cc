// What a script cannot do to the interpreter: nest without end, recurse without end, loop
// past a step limit that is set, or make `random` depend on anything but its seed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '(') + "1" +
         std::string(static_cast<std::size_t>(depth), ')');
}

TEST(LingoLimitsTest, DeepNestingIsRefusedWithItsLine) {
  EXPECT_EQ(testing::RunTestHandler("on test\n  put " + Nested(150) + "\nend\n"), "-- 1\n");
  EXPECT_EQ(testing::RunTestHandler("on test\n  nothing\n  put " + Nested(5000) + "\nend\n"),
            "error: test.ls:3: in handler test: nested more than 200 levels deep\n");
  std::string ifs = "on test\n";
  for (int i = 0; i < 300; ++i) ifs += "if 1 then\n";
  EXPECT_EQ(testing::RunTestHandler(ifs),
            "error: test.ls:201: in handler test: nested more than 200 levels deep\n");
}

// Every call level evaluates a deeply nested expression: the evaluation limit, not the stack,
// ends it.
TEST(LingoLimitsTest, RecursionThroughDeepExpressionsEndsInAnError) {
  const std::string script = "on test\n  put f(1)\nend\non f n\n  return " +
                             Nested(150).replace(150, 1, "f(n + 1)") + "\nend\n";
  const std::string out = testing::RunTestHandler(script);
  EXPECT_NE(out.find("error: test.ls:5: in handler f, called from handler f (test.ls:5) "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("runaway recursion?"), std::string::npos) << out;
}

// Runs `test` twice with a step limit; answers each call's error, or "done" when it ended by
// itself.
std::string RunLimited(const std::string& source, std::int64_t steps) {
  SymbolTable symbols;
  std::variant<Script, ScriptError> parsed = ParseScript(source, "test.ls", symbols);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) return error->Describe();
  MovieServices services;
  services.symbols = &symbols;
  Interpreter interpreter(std::get<Script>(parsed), services);
  interpreter.set_step_limit(steps);
  std::string answers;
  // Each call gets the whole limit afresh.
  for (int call = 0; call < 2; ++call) {
    const Outcome outcome = interpreter.Call("test");
    answers += (outcome.ok() ? std::string("done") : outcome.error.Describe()) + ";";
  }
  return answers;
}

TEST(LingoLimitsTest, AStepLimitEndsEveryEndlessLoopAtItsLine) {
  struct Case {
    const char* name;
    const char* body;
    const char* line;
  };
  const Case cases[] = {
      {"repeat_while", "  repeat while 1\n  end repeat\n", "test.ls:2: in handler test: "},
      {"empty_repeat_with", "  repeat with i = 1 to 2000000000\n  end repeat\n",
       "test.ls:2: in handler test: "},
      {"loop_of_statements", "  n = 0\n  repeat while TRUE\n    n = n + 1\n  end repeat\n",
       "test.ls:4: in handler test: "},
      {"repeat_in_a_big_list", "  l = []\n  setAt l, 5000, 1\n  repeat with x in l\n  end repeat\n",
       "test.ls:4: in handler test: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error =
        std::string(c.line) + "more than 1000 steps in one call: endless loop?;";
    EXPECT_EQ(RunLimited(std::string("on test\n") + c.body + "end\n", 1000), error + error);
  }
  // Under the limit, and with no limit at all, loops end by themselves.
  EXPECT_EQ(RunLimited("on test\n  n = 0\n  repeat while n < 100\n    n = n + 1\n"
                       "  end repeat\nend\n",
                       1000),
            "done;done;");
  EXPECT_EQ(RunLimited("on test\n  repeat with i = 1 to 100000\n  end repeat\nend\n", 0),
            "done;done;");
}

std::string Draws(std::uint32_t seed) {
  return testing::RunTestHandler(
      "on test\n  l = []\n  repeat with i = 1 to 20\n    append l, random(6)\n  end repeat\n"
      "  put l\n  put random(1)\nend\n",
      seed);
}

TEST(LingoLimitsTest, RandomFollowsTheSeedOnly) {
  const std::string first = Draws(7);
  EXPECT_EQ(Draws(7), first);
  EXPECT_NE(Draws(8), first);
  // Twenty throws of a die: every one from 1 to 6, and random(1) is always 1.
  ASSERT_TRUE(first.starts_with("-- [")) << first;
  ASSERT_TRUE(first.ends_with("]\n-- 1\n")) << first;
  std::set<int> faces;
  std::string list = first.substr(4, first.find(']') - 4);
  for (std::size_t at = 0; at < list.size();) {
    const int face = std::stoi(list.substr(at));
    EXPECT_GE(face, 1);
    EXPECT_LE(face, 6);
    faces.insert(face);
    at = list.find(", ", at);
    if (at == std::string::npos) break;
    at += 2;
  }
  EXPECT_GT(faces.size(), 2u);
}

}  // namespace
}  // namespace host::lingo
