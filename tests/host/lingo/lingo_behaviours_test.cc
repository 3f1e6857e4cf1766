// Behaviours on sprite channels, events in Director's order, the actorList, and the instances
// a stopped movie leaves behind. Behaviours are attached through the interpreter's C++ API, as
// the stage will attach the score's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/lingo/lingo_movie_run.h"

namespace host::lingo {
namespace {

using testing::MovieRunner;
using testing::NamedScript;

// Says which sprite and behaviour got each event; passes it on when told to.
constexpr const char* kLogger = R"(-- behaviour
property spriteNum, tag, passes

on getPropertyDescriptionList me
  return [#tag: [#comment: "name", #format: #string, #default: "log"], ¬
          #passes: [#format: #boolean, #default: FALSE], #bare: [#format: #integer]]
end

on beginSprite me
  put "begin" && spriteNum && tag
end

on exitFrame me
  put "exitFrame" && spriteNum && tag
  if passes then pass
  put "not passed" && tag
end

on hit me, strength
  put "hit" && spriteNum && tag && strength
  return tag
end

on stopper me
  put "stopper" && tag
  stopEvent
end

on report me
  put tag && passes && spriteNum && voidP(me.bare)
end
)";

constexpr const char* kMovie = R"(
on exitFrame
  put "movie exitFrame"
end

on hit strength
  put "movie hit" && strength
end

on enterFrame
  put "movie enterFrame"
end
)";

Value Params(SymbolTable& symbols, std::vector<std::pair<const char*, Value>> entries) {
  Value list = Value::Adopt(MakePropList());
  for (auto& [name, value] : entries) {
    PropListOf(list.get()).emplace_back(MakeSymbol(symbols.Intern(name)), value.Detach());
  }
  return list;
}

Value Text(const char* text) { return Value::Adopt(MakeString(text)); }
Value Flag(bool on) { return Value::Adopt(MakeInteger(on ? 1 : 0)); }

struct Attached {
  int channel;
  const char* tag;
  bool passes;
};

// Attaches loggers, then sends `event` and answers everything printed.
std::string SendWith(const std::vector<Attached>& behaviours, const char* event,
                     const char* movie = kMovie) {
  MovieRunner runner({{"logger", kLogger}, {"main", movie}});
  if (runner.interpreter() == nullptr) return runner.out();
  Interpreter& interpreter = *runner.interpreter();
  for (const Attached& b : behaviours) {
    runner.Report(interpreter.AttachBehaviour(
        b.channel, "logger",
        Params(runner.symbols(), {{"tag", Text(b.tag)}, {"passes", Flag(b.passes)}})));
  }
  runner.Report(interpreter.SendEvent(event));
  return runner.out();
}

// Every behaviour of every channel gets a sprite event, lowest channel first and each channel's
// in attach order; the movie script gets it only when each of them passed it on.
TEST(BehaviourEventsTest, SpritesFirstThenTheMovieUnlessHandled) {
  const struct {
    const char* name;
    std::vector<Attached> behaviours;
    const char* event;
    const char* expected;
  } cases[] = {
      {"no behaviours: the movie script", {}, "exitFrame", "-- \"movie exitFrame\"\n"},
      {"channels in order, handled there",
       {{5, "e", false}, {2, "b1", false}, {2, "b2", false}},
       "exitFrame",
       "-- \"exitFrame 2 b1\"\n-- \"not passed b1\"\n-- \"exitFrame 2 b2\"\n-- \"not passed "
       "b2\"\n-- \"exitFrame 5 e\"\n-- \"not passed e\"\n"},
      {"all pass: the movie gets it too",
       {{1, "a", true}, {3, "c", true}},
       "exitFrame",
       "-- \"exitFrame 1 a\"\n-- \"exitFrame 3 c\"\n-- \"movie exitFrame\"\n"},
      {"one keeps it: the movie does not",
       {{1, "a", true}, {3, "c", false}},
       "exitFrame",
       "-- \"exitFrame 1 a\"\n-- \"exitFrame 3 c\"\n-- \"not passed c\"\n"},
      {"no behaviour has the handler: the movie",
       {{1, "a", false}},
       "enterFrame",
       "-- \"movie enterFrame\"\n"},
      {"stopEvent ends it at once",
       {{1, "a", false}, {1, "b", false}},
       "stopper",
       "-- \"stopper a\"\n"},
      {"an event no one handles", {{1, "a", false}}, "mouseUp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendWith(c.behaviours, c.event), c.expected);
  }
}

// Properties come from the parameters given, then from getPropertyDescriptionList's defaults;
// spriteNum is the channel.
TEST(BehaviourEventsTest, AttachingFillsPropertiesFromDefaults) {
  MovieRunner runner({{"logger", kLogger}, {"main", "on startMovie\nend\n"}});
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  Interpreter& interpreter = *runner.interpreter();
  runner.Report(interpreter.AttachBehaviour(4, "logger"));
  runner.Report(
      interpreter.AttachBehaviour(7, "logger", Params(runner.symbols(), {{"tag", Text("given")}})));
  runner.Report(interpreter.SendEvent("beginSprite"));
  runner.Report(interpreter.SendEvent("report"));
  EXPECT_EQ(runner.out(),
            "-- \"begin 4 log\"\n-- \"begin 7 given\"\n-- \"log 0 4 1\"\n-- \"given 0 7 1\"\n");
}

// sendSprite reaches one channel, sendAllSprites every one; unhandled, the movie script.
TEST(BehaviourEventsTest, SendSpriteAndSendAllSprites) {
  MovieRunner runner({{"logger", kLogger},
                      {"main", std::string(kMovie)
                                   .append(R"(
on test
  put sendSprite(2, #hit, 9)
  sendSprite(3, #hit, 1)
  sendAllSprites(#hit, 4)
  put sendSprite(2, #unknownMessage)
  sendSprite("two", #hit)
end
)")
                                   .c_str()}});
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  Interpreter& interpreter = *runner.interpreter();
  runner.Report(
      interpreter.AttachBehaviour(2, "logger", Params(runner.symbols(), {{"tag", Text("x")}})));
  runner.Report(
      interpreter.AttachBehaviour(5, "logger", Params(runner.symbols(), {{"tag", Text("y")}})));
  runner.Report(interpreter.Call("test"));
  EXPECT_EQ(runner.out(),
            "-- \"hit 2 x 9\"\n-- \"x\"\n-- \"movie hit 1\"\n-- \"hit 2 x 4\"\n-- \"hit 5 y 4\"\n"
            "-- <Void>\n"
            "error: main.ls:19: in handler test: sendSprite's sprite channel must be a number, "
            "got a string\n");
}

TEST(BehaviourEventsTest, AttachingRefusesWhatIsNoBehaviour) {
  MovieRunner runner(
      {{"logger", kLogger}, {"counter", "-- parent script\n"}, {"main", "on startMovie\nend\n"}});
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  Interpreter& interpreter = *runner.interpreter();
  runner.Report(interpreter.AttachBehaviour(1, "nope"));
  runner.Report(interpreter.AttachBehaviour(1, "counter"));
  runner.Report(interpreter.AttachBehaviour(1, "logger", Text("speed")));
  EXPECT_FALSE(interpreter.HasBehaviours());
  EXPECT_EQ(runner.out(),
            "error: no script is named \"nope\"\n"
            "error: script \"counter\" is not a behaviour: its file's first line is "
            "to be '-- behaviour'\n"
            "error: a behaviour's parameters are a property list, got a string\n");
}

// stepFrame goes to each object of the actorList as it was when the step began; others are
// skipped. An actor that holds itself is freed when the movie stops.
TEST(ActorListTest, StepFrameReachesEachActorOnce) {
  MovieRunner runner({{"ticker", R"(-- parent script
property name, me2
on new me, n
  name = n
  me2 = me
  add the actorList, me
  return me
end
on stepFrame me
  put "step" && name
  if name = "once" then deleteOne the actorList, me
  if name = "always" then new(script "ticker", "late")
end
)"},
                      {"quiet", "-- parent script\n"},
                      {"main", R"(
on startMovie
  new(script "ticker", "once")
  new(script "ticker", "always")
  add the actorList, new(script "quiet")
  add the actorList, 12
end
)"}});
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  Interpreter& interpreter = *runner.interpreter();
  runner.Report(interpreter.Call("startMovie"));
  for (int frame = 1; frame <= 2; ++frame) {
    runner.Report(interpreter.StepActors());
    runner.Note("count " + std::to_string(ListOf(interpreter.actor_list().get()).size()));
  }
  EXPECT_EQ(runner.out(),
            "-- \"step once\"\n-- \"step always\"\ncount 4\n"
            "-- \"step always\"\n-- \"step late\"\ncount 5\n");
  EXPECT_GT(interpreter.LiveInstanceCount(), 0u);
  interpreter.ClearGlobals();
  EXPECT_EQ(interpreter.LiveInstanceCount(), 0u);
}

TEST(ActorListTest, ClearingCutsCyclesThroughPropertiesListsAndBehaviours) {
  MovieRunner runner(
      {{"loop", "-- parent script\nproperty other, list\n"}, {"logger", kLogger}, {"main", R"(
global gKeep
on startMovie
  a = new(script "loop")
  b = new(script "loop")
  a.other = b
  b.other = a
  a.list = [a, [b]]
  gKeep = a
end
)"}});
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  Interpreter& interpreter = *runner.interpreter();
  runner.Report(interpreter.Call("startMovie"));
  runner.Report(interpreter.AttachBehaviour(1, "logger"));
  EXPECT_EQ(interpreter.LiveInstanceCount(), 3u);
  interpreter.ClearGlobals();
  EXPECT_EQ(interpreter.LiveInstanceCount(), 0u);
  EXPECT_FALSE(interpreter.HasBehaviours());
  EXPECT_EQ(runner.out(), "");
}

}  // namespace
}  // namespace host::lingo
