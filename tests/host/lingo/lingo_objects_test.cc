// Parent scripts and their instances: movies of several scripts with the output they must
// print. Each movie's `test` handler runs; the expected text holds every message-window line
// and error, in order.
#include <gtest/gtest.h>

#include <string>

#include "host/lingo/movie_scripts.h"
#include "tests/host/lingo/lingo_movie_run.h"

namespace host::lingo {
namespace {

using testing::MovieCase;

class LingoObjectsTest : public ::testing::TestWithParam<MovieCase> {};

TEST_P(LingoObjectsTest, PrintsWhatDirectorPrints) {
  EXPECT_EQ(testing::RunMovieTest(GetParam().scripts), GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<MovieCase>& info) { return info.param.name; }

// A counter whose step is given to `new`, used by several cases.
constexpr const char* kCounter = R"(-- parent script
property count, step

on new me, s
  step = s
  count = 0
  return me
end

on bump me
  count = count + step
  return count
end
)";

// new, properties read and set in every spelling, printing and kinds.
const MovieCase kInstances[] = {
    {"new_runs_on_new_and_handlers_see_the_properties",
     {{"counter", kCounter}, {"main", R"(
on test
  c = new(script "counter", 2)
  put c.bump()
  put bump(c)
  put c.count
  put the step of c
  put c
  put ilk(c)
  put objectP(c)
end)"}},
     "-- 2\n-- 4\n-- 4\n-- 2\n-- <offspring \"counter\" 1>\n-- #instance\n-- 1\n"},
    {"every_spelling_of_new_makes_a_new_instance",
     {{"counter", kCounter}, {"main", R"(
on test
  a = script("counter").new(1)
  b = new(script("counter"), 10)
  c = new(script "counter", 100)
  bump(a)
  bump(b)
  put [a.count, b.count, c.count]
  put [a, b, c]
end)"}},
     "-- [1, 10, 0]\n-- [<offspring \"counter\" 1>, <offspring \"counter\" 2>, <offspring "
     "\"counter\" 3>]\n"},
    {"without_on_new_the_instance_comes_with_void_properties",
     {{"bare", "-- parent script\nproperty a, b\non show me\n  put [a, b]\nend\n"},
      {"main", "on test\n  x = new(script \"bare\", 5)\n  x.show()\nend\n"}},
     "-- [<Void>, <Void>]\n"},
    {"on_new_answers_what_it_returns",
     {{"forgetful", "-- parent script\non new me\n  nothing\nend\n"},
      {"main", "on test\n  put new(script \"forgetful\")\nend\n"}},
     "-- <Void>\n"},
    {"properties_set_from_outside_and_inside",
     {{"box", R"(-- parent script
property size

on grow me, n
  set the size of me to size + n
  me.size = me.size * 2
end
)"},
      {"main", R"(
on test
  b = new(script "box")
  b.size = 1
  b.grow(2)
  put b.size
  set the size of b to 7
  put the size of b
  b.label = "added"
  put b.label
end)"}},
     "-- 6\n-- 7\n-- \"added\"\n"},
    {"instances_are_shared_like_lists",
     {{"counter", kCounter}, {"main", R"(
on test
  a = new(script "counter", 1)
  b = a
  bump(b)
  put a.count
  put a = b
  put a = new(script "counter", 1)
end)"}},
     "-- 1\n-- 1\n-- 0\n"},
    {"script_values",
     {{"counter", kCounter}, {"main", R"(
on test
  s = script "counter"
  put s
  put ilk(s)
  put handler(s, #bump)
  put handler(s, #jump)
  put script("COUNTER")
end)"}},
     "-- (script \"counter\")\n-- #script\n-- 1\n-- 0\n-- (script \"counter\")\n"},
    {"globals_are_shared_by_every_script",
     {{"counter", R"(-- parent script
global gMade
on new me
  gMade = gMade + 1
  return me
end
)"},
      {"main",
       "global gMade\non test\n  gMade = 10\n  new(script \"counter\")\n  put gMade\nend\n"}},
     "-- 11\n"},
};
INSTANTIATE_TEST_SUITE_P(Instances, LingoObjectsTest, ::testing::ValuesIn(kInstances), CaseName);

// A vehicle that a car inherits from: handlers and properties climb `ancestor`.
constexpr const char* kVehicle = R"(-- parent script
property wheels, moved

on new me, n
  wheels = n
  moved = 0
  return me
end

on describe me
  return "vehicle on" && wheels && "wheels"
end

on move me, d
  moved = moved + d
  return moved
end
)";

constexpr const char* kCar = R"(-- parent script
property ancestor, brand

on new me, b
  ancestor = new(script "vehicle", 4)
  brand = b
  return me
end

on describe me
  return brand && "is a" && callAncestor(#describe, me)
end
)";

const MovieCase kAncestors[] = {
    {"handlers_and_properties_climb_the_ancestor",
     {{"vehicle", kVehicle}, {"car", kCar}, {"main", R"(
on test
  c = new(script "car", "Volvo")
  put c.describe()
  put c.move(3)
  put move(c, 2)
  put c.wheels
  put c.moved
  put c.ancestor
  put c.handler(#move)
  put c.handler(#fly)
end)"}},
     "-- \"Volvo is a vehicle on 4 wheels\"\n-- 3\n-- 5\n-- 4\n-- 5\n-- <offspring \"vehicle\" 2>\n"
     "-- 1\n-- 0\n"},
    // Setting a property the child lacks sets it where the ancestor holds it.
    {"setting_an_inherited_property_changes_the_ancestor",
     {{"vehicle", kVehicle}, {"car", kCar}, {"main", R"(
on test
  c = new(script "car", "Fiat")
  c.wheels = 3
  put c.ancestor.wheels
end)"}},
     "-- 3\n"},
    {"an_ancestor_that_loops_back_ends_the_search",
     {{"loop", "-- parent script\nproperty ancestor\n"},
      {"main",
       "on test\n  x = new(script \"loop\")\n  x.ancestor = x\n  put x.handler(#go)\n  "
       "x.ancestor = 0\nend\n"}},
     "-- 0\n"},
    {"call_ancestor_without_the_handler",
     {{"vehicle", kVehicle}, {"car", kCar}, {"main", R"(
on test
  c = new(script "car", "Saab")
  callAncestor(#honk, c)
end)"}},
     "error: main.ls:4: in handler test: callAncestor: no ancestor of the instance of script "
     "\"car\" has a handler 'honk'\n"},
};
INSTANTIATE_TEST_SUITE_P(Ancestors, LingoObjectsTest, ::testing::ValuesIn(kAncestors), CaseName);

// Calls that reach instances: first-argument dispatch, call() over lists, handler().
const MovieCase kDispatch[] = {
    {"a_call_whose_first_argument_has_the_handler_goes_to_it",
     {{"counter", kCounter}, {"main", R"(
on bump x
  return "movie bump of" && x
end

on test
  c = new(script "counter", 5)
  put bump(c)
  put bump(7)
end)"}},
     "-- 5\n-- \"movie bump of 7\"\n"},
    {"call_skips_objects_without_the_handler",
     {{"counter", kCounter}, {"quiet", "-- parent script\n"}, {"main", R"(
on test
  a = new(script "counter", 1)
  b = new(script "counter", 10)
  put call(#bump, [a, new(script "quiet"), 5, b])
  put call(#bump, a)
  put call(#nothingHere, [a, b])
  put [a.count, b.count]
end)"}},
     "-- 10\n-- 2\n-- <Void>\n-- [2, 10]\n"},
    {"a_handler_calls_its_own_scripts_handlers_by_name",
     {{"doubler", R"(-- parent script
property n
on new me
  n = 3
  return me
end
on twice me
  return helper() * 2
end
on helper
  return n
end
)"},
      {"main", "on test\n  put new(script \"doubler\").twice()\nend\n"}},
     "-- 6\n"},
    // The first script in name order answers calls from the other scripts, as the lower cast
    // member does in Director; a script's own handler still answers its own calls. The movie is
    // warned of the handler other scripts never reach.
    {"a_handler_in_two_movie_scripts_answers_from_the_first",
     {{"main", "on test\n  greet()\n  fromB()\nend\n"},
      {"b", "on greet\n  put \"b\"\nend\non fromB\n  greet()\nend\n"},
      {"a", "on greet\n  put \"a\"\nend\n"}},
     "b.ls:1: warning: handler 'greet' is also defined in a.ls, which answers the calls from "
     "other scripts\n"
     "-- \"a\"\n-- \"b\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Dispatch, LingoObjectsTest, ::testing::ValuesIn(kDispatch), CaseName);

// Mistakes, each with the place and the calls that led there.
const MovieCase kErrors[] = {
    {"error_in_an_instance_names_the_calls_across_scripts",
     {{"counter", kCounter}, {"main", R"(
on test
  c = new(script "counter", "many")
  run c
end

on run c
  c.bump()
end)"}},
     "error: counter.ls:11: in handler bump, called from handler run (main.ls:8), called from "
     "handler test (main.ls:4): cannot add an integer and a string\n"},
    {"unknown_property_and_handler",
     {{"counter", kCounter},
      {"main", "on test\n  c = new(script \"counter\", 1)\n  put c.cont\nend\n"}},
     "error: main.ls:3: in handler test: the instance of script \"counter\" has no property "
     "'cont'\n"},
    {"unknown_handler_of_an_instance",
     {{"counter", kCounter},
      {"main", "on test\n  c = new(script \"counter\", 1)\n  c.bumpp()\nend\n"}},
     "error: main.ls:3: in handler test: the instance of script \"counter\" has no handler "
     "'bumpp'\n"},
    {"a_script_that_does_not_exist",
     {{"counter", kCounter}, {"main", "on test\n  x = new(script \"countr\")\nend\n"}},
     "error: main.ls:2: in handler test: no script is named \"countr\" (did you mean "
     "'counter'?)\n"},
    {"two_scripts_of_one_name",
     {{"Tracker", "-- parent script\n"}, {"tracker", "on test\nend\n"}},
     "error: tracker.ls: two scripts are named 'tracker': Tracker.ls and tracker.ls\n"},
    {"a_script_by_number",
     {{"main", "on test\n  x = script(3)\nend\n"}},
     "error: main.ls:2: in handler test: script() needs a script's name as a string, got an "
     "integer\n"},
    {"a_parent_scripts_handlers_are_not_movie_handlers",
     {{"counter", kCounter}, {"main", "on test\n  bump(1)\nend\n"}},
     "error: main.ls:2: in handler test: handler 'bump' is not defined\n"},
    {"property_in_a_handler",
     {{"p", "-- parent script\non new me\n  property x\nend\n"}},
     "error: p.ls:3: in handler new: 'property' declarations go at the top of a parent script or "
     "behaviour, outside its handlers\n"},
    {"the_actor_list_is_a_list",
     {{"main", "on test\n  set the actorList = 3\nend\n"}},
     "error: main.ls:2: in handler test: the actorList is a list, such as [], got an integer\n"},
};
INSTANTIATE_TEST_SUITE_P(Errors, LingoObjectsTest, ::testing::ValuesIn(kErrors), CaseName);

// The first line says what a script is; the rest of the file does not.
TEST(ScriptKindTest, TheFirstLineNamesTheKind) {
  const struct {
    const char* source;
    ScriptKind kind;
  } cases[] = {
      {"-- parent script\non new me\nend\n", ScriptKind::kParent},
      {"\n\n   --   Parent Script  \r\n", ScriptKind::kParent},
      {"\xEF\xBB\xBF-- behaviour\n", ScriptKind::kBehaviour},
      {"-- behavior", ScriptKind::kBehaviour},
      {"-- parent scripts are below\n", ScriptKind::kMovie},
      {"on startMovie\n-- parent script\nend\n", ScriptKind::kMovie},
      {"", ScriptKind::kMovie},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ScriptKindOf(c.source), c.kind);
  }
}

}  // namespace
}  // namespace host::lingo
