// Which vector instruction sets the pixel kernels may use. Each kernel family picks its row
// function once from these answers; tests and benchmarks can switch features off to compare
// every path on the same machine. Host thread only.
#pragma once

namespace velantor {

enum CpuFeature : unsigned {
  kCpuSsse3 = 1u << 0,
  kCpuAvx2 = 1u << 1,
};

// The features this processor has, less those switched off.
bool CpuHas(CpuFeature feature);

// Switches the given features off (a mask of CpuFeature bits; 0 switches all back on). Kernels
// that have already chosen a row function keep it: call before choosing, or ask for the
// variant by name.
void DisableCpuFeatures(unsigned mask);

}  // namespace velantor
