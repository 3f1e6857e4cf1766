// The interpreter's own speed on the tightest loop a movie writes: `repeat with i = 1 to
// 1000000` adding the counter to a sum, and the same loop cutting a word out of text each turn,
// so that the cost of one statement and of a chunk expression can be read off.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"

namespace {

void RunLoop(benchmark::State& state, const char* source) {
  host::SymbolTable symbols;
  auto parsed = host::lingo::ParseScript(source, "bench.ls", symbols);
  if (!std::holds_alternative<host::lingo::Script>(parsed)) std::abort();
  const host::lingo::Script& script = std::get<host::lingo::Script>(parsed);
  host::lingo::MovieServices services;
  services.symbols = &symbols;
  host::lingo::Interpreter interpreter(script, services);
  for (auto _ : state) {
    const host::lingo::Outcome outcome = interpreter.Call("loop");
    if (!outcome.ok()) std::abort();
    benchmark::DoNotOptimize(outcome.result);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_RepeatWithSum(benchmark::State& state) {
  RunLoop(state, R"(
on loop
  sum = 0
  repeat with i = 1 to 1000000
    sum = sum + i
  end repeat
  return sum
end)");
}
BENCHMARK(BM_RepeatWithSum)->Unit(benchmark::kMillisecond);

void BM_RepeatWithChunk(benchmark::State& state) {
  RunLoop(state, R"(
on loop
  s = "alpha beta gamma"
  repeat with i = 1 to 1000000
    w = word 2 of s
  end repeat
  return w
end)");
}
BENCHMARK(BM_RepeatWithChunk)->Unit(benchmark::kMillisecond);

}  // namespace
