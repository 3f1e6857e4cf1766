// The versions of one kernel family that a test runs side by side: each called by name, plus
// the one the family's dispatcher picked. A version this process may not run (the processor
// lacks it, or VELANTOR_CPU rules it out) is left out, so the same program run with
// VELANTOR_CPU=portable holds the fallbacks, now picked by the dispatcher, to every case.
#pragma once

#include <algorithm>
#include <vector>

#include "shell/kernel_variant.h"

namespace velantor_test {

template <typename Fn>
struct NamedKernel {
  const char* name;
  Fn fn;
  // What the processor must run for the version to be called.
  velantor::KernelVariant needs = velantor::KernelVariant::kPortable;
};

// The kernels whose `needs` this process runs, in the order given.
template <typename Kernel>
std::vector<Kernel> Runnable(std::vector<Kernel> kernels) {
  std::erase_if(kernels, [](const Kernel& k) { return !velantor::VariantRuns(k.needs); });
  return kernels;
}

}  // namespace velantor_test
