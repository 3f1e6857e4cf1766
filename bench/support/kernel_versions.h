// Kernel versions in benchmarks. A benchmark that calls a version by name is skipped where the
// version may not run (the processor lacks it, or VELANTOR_CPU rules it out); one that goes
// through a family's dispatcher names the variant that ran in its label. Running a program
// with VELANTOR_CPU=portable thus measures the fallbacks through the real dispatch path.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "shell/kernel_variant.h"

namespace bench {

// Whether `variant` may run here; when not, the benchmark is marked skipped.
inline bool CanRun(benchmark::State& state, velantor::KernelVariant variant) {
  if (velantor::VariantRuns(variant)) return true;
  state.SkipWithError((std::string(velantor::VariantName(variant)) +
                       " does not run here (processor or VELANTOR_CPU)")
                          .c_str());
  return false;
}

// Labels a benchmark that runs the dispatchers' choice with the variant they picked.
inline void LabelDispatched(benchmark::State& state) {
  state.SetLabel(std::string("dispatched: ") + velantor::VariantName(velantor::ChosenVariant()));
}

}  // namespace bench
