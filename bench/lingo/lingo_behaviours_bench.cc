// One frame of a behaviour-heavy movie: 50 behaviour instances on 50 sprite channels, each
// running a 20-statement enterFrame that reads and sets its properties, calls a handler of its
// own and a built-in. The goal is a frame well under 1 ms, so that behaviours cost a 60 fps
// movie nothing it would notice.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <variant>
#include <vector>

#include "host/lingo/interpreter.h"
#include "host/lingo/movie_scripts.h"

namespace {

constexpr int kBehaviours = 50;

// Twenty statements in enterFrame.
constexpr const char* kMover = R"(-- behaviour
property spriteNum, pX, pY, pDX, pDY, pTrail, pHits

on beginSprite me
  pX = spriteNum * 7
  pY = spriteNum * 3
  pDX = 2
  pDY = -1
  pTrail = []
  pHits = 0
end

on enterFrame me
  pX = pX + pDX
  pY = pY + pDY
  if pX > 320 then pDX = -pDX
  if pX < 0 then pDX = -pDX
  if pY > 240 then pDY = -pDY
  if pY < 0 then pDY = -pDY
  here = point(pX, pY)
  d = distance(me, here)
  if d < 10 then pHits = pHits + 1
  add pTrail, here
  if count(pTrail) > 8 then deleteAt pTrail, 1
  speed = abs(pDX) + abs(pDY)
  label = "sprite" && spriteNum
  box = rect(pX - 2, pY - 2, pX + 2, pY + 2)
  w = box.width
  total = w + speed
  me.pHits = pHits
  s = total mod 7
  last = pTrail[count(pTrail)]
  pDX = pDX
end

on distance me, p
  return abs(p.locH - 160) + abs(p.locV - 120)
end
)";

void BM_BehaviourFrame(benchmark::State& state) {
  host::SymbolTable symbols;
  std::vector<host::lingo::ScriptSource> sources = {{"mover", "mover.ls", kMover},
                                                    {"main", "main.ls", "on startMovie\nend\n"}};
  auto parsed = host::lingo::ParseMovie(std::move(sources), symbols);
  if (!std::holds_alternative<host::lingo::Movie>(parsed)) std::abort();
  const host::lingo::Movie& movie = std::get<host::lingo::Movie>(parsed);
  host::lingo::MovieServices services;
  services.symbols = &symbols;
  host::lingo::Interpreter interpreter(movie, services);
  for (int channel = 1; channel <= kBehaviours; ++channel) {
    if (!interpreter.AttachBehaviour(channel, "mover").ok()) std::abort();
  }
  if (!interpreter.SendEvent("beginSprite").ok()) std::abort();
  for (auto _ : state) {
    const host::lingo::Outcome outcome = interpreter.SendEvent("enterFrame");
    if (!outcome.ok()) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BehaviourFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
