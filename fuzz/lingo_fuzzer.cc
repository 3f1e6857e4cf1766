// Movie scripts: the input is a script's text. It is scanned and parsed, and each of its
// handlers is called once without arguments, in the order of their names, against the real
// Xtra. Every call may take a bounded number of steps, so that endless loops end as errors.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/lingo_text.h"
#include "host/lingo/message_window.h"
#include "host/lingo/parser.h"
#include "host/lingo/scanner.h"

namespace {

// Enough for loops of a few thousand turns; more only makes an input slower, not deeper.
constexpr std::int64_t kStepsPerCall = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velantor_fuzz::FuzzHost& fuzz = velantor_fuzz::TheFuzzHost();
  // Read as the player reads a script file: UTF-8, or Windows-1252 when it is not.
  const std::string source =
      host::lingo::DecodeScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
  host::lingo::ScanScript(source);
  std::variant<host::lingo::Script, host::lingo::ScriptError> parsed =
      host::lingo::ParseScript(source, "fuzz.ls", fuzz.director.symbols());
  const auto* script = std::get_if<host::lingo::Script>(&parsed);
  if (script == nullptr) return 0;

  std::vector<std::string> names;
  for (const auto& entry : script->handlers) names.push_back(entry.second.name);
  std::sort(names.begin(), names.end());

  std::size_t printed = 0;
  host::lingo::MovieServices services;
  services.symbols = &fuzz.director.symbols();
  services.xtras = &fuzz.registry;
  services.print = [&printed](const std::string& line) { printed += line.size(); };
  services.alert = [&printed](const std::string& text) { printed += text.size(); };
  services.halt_requested = [&fuzz] { return fuzz.director.alerts().halts() > 0; };
  {
    host::lingo::Interpreter interpreter(*script, services);
    interpreter.set_step_limit(kStepsPerCall);
    for (const std::string& name : names) {
      interpreter.Call(name);
      vfw::AdvanceCaptureClock();
      fuzz.director.alerts().Clear();
    }
    interpreter.ClearGlobals();
  }
  fuzz.director.alerts().Clear();
  fuzz.EmptyWorkFolder();
  return 0;
}
