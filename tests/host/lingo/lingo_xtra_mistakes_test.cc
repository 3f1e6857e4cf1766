// The mistakes a newcomer makes with the Xtra in a movie script, run against the real
// velantor.xtra: each stops at its line with a message that says what to change.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"
#include "host/loader/xtra_registry.h"
#include "host/services/director_host.h"

namespace host::lingo {
namespace {

struct MistakeCase {
  const char* name;
  const char* script;
  const char* expected;  // the error of the `test` handler
};

void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

class LingoXtraMistakesTest : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(LingoXtraMistakesTest, SaysWhatToChange) {
  DirectorHost director;
  director.alerts().set_echo(false);
  XtraRegistry registry(director);
  ASSERT_TRUE(registry.LoadFile(VELANTOR_XTRA_PATH).ok());
  std::variant<Script, ScriptError> parsed =
      ParseScript(GetParam().script, "movie.ls", director.symbols());
  ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).Describe();
  MovieServices services;
  services.symbols = &director.symbols();
  services.xtras = &registry;
  Interpreter interpreter(std::get<Script>(parsed), services);
  const Outcome outcome = interpreter.Call("test");
  ASSERT_EQ(outcome.kind, Outcome::Kind::kFailed);
  EXPECT_EQ(outcome.error.Describe(), GetParam().expected);
  interpreter.ClearGlobals();
}

const MistakeCase kMistakes[] = {
    // startMovie stored the instance in a local, so the global stayed VOID.
    {"global_never_given_an_instance", R"(
on startMovie
  gCam = new(xtra "Velantor")
end
on test
  global gCam
  startMovie
  InitVideo(gCam, 320, 240, 1)
end)",
     "movie.ls:8: in handler test: 'InitVideo' is called on the global gCam, which is VOID: no "
     "instance was "
     "stored in it. Make one with 'gCam = new(xtra \"Velantor\")' before this call, in a handler "
     "that has 'global gCam' (without that line the instance goes into a local of the same "
     "name)"},
    {"dot_call_on_a_void_global", R"(
on test
  global gCam
  gCam.StartPreview()
end)",
     "movie.ls:4: in handler test: 'StartPreview' is called on the global gCam, which is VOID: no "
     "instance was "
     "stored in it. Make one with 'gCam = new(xtra \"Velantor\")' before this call, in a handler "
     "that has 'global gCam' (without that line the instance goes into a local of the same "
     "name)"},
    {"void_parameter", R"(
on test
  start
end
on start cam
  StartPreview cam
end)",
     "movie.ls:6: in handler start, called from handler test (movie.ls:3): 'StartPreview' is "
     "called on cam, which is VOID: it holds no "
     "Xtra instance. "
     "Make one with new(xtra \"Velantor\"), and if cam is a global, declare it with 'global "
     "cam' in this handler"},
    {"void_expression", R"(
on test
  l = [VOID]
  StartPreview(l[1])
end)",
     "movie.ls:4: in handler test: 'StartPreview' is called on VOID instead of an Xtra instance: "
     "make one with "
     "new(xtra \"Velantor\")"},
    {"misspelt_method_on_an_instance", R"(
on test
  cam = new(xtra "Velantor")
  InitVidoe(cam, 320, 240, 1)
end)",
     "movie.ls:4: in handler test: Velantor has no method \"InitVidoe\" (did you mean "
     "\"InitVideo\"?)"},
    {"misspelt_method_in_dot_form", R"(
on test
  cam = new(xtra "Velantor")
  cam.TrackColour(255, 0, 0)
end)",
     "movie.ls:4: in handler test: Velantor has no method \"TrackColour\" (did you mean "
     "\"TrackColor\"?)"},
    {"misspelt_xtra_name", R"(
on test
  cam = new(xtra "Velanter")
end)",
     "movie.ls:3: in handler test: unknown Xtra \"Velanter\" (did you mean \"Velantor\"?)"},
    {"misspelt_method_name_on_void", R"(
on test
  InitVidoe(VOID, 320, 240, 1)
end)",
     "movie.ls:3: in handler test: handler 'InitVidoe' is not defined (did you mean 'InitVideo'?)"},
    {"unknown_xtra_far_from_any", R"(
on test
  cam = new(xtra "Camera")
end)",
     "movie.ls:3: in handler test: unknown Xtra \"Camera\""},
};
INSTANTIATE_TEST_SUITE_P(Mistakes, LingoXtraMistakesTest, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::lingo
