// Every way this machine can run a refinement pass: the cell-by-cell reference and the sweep
// with each set of column kernels the processor runs. Behaviour tests run each of them, so
// the fast passes are held to the same hand-made cases as the reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "masking/close_holes.h"
#include "masking/grow_shrink.h"
#include "masking/outline.h"
#include "masking/refinement_kernels.h"
#include "masking/soft_edge.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {

struct PassVariant {
  std::string name;
  // Null for the reference.
  const velantor::RefinementKernels* kernels;
  velantor::KernelVariant needs = velantor::KernelVariant::kPortable;

  void CloseHoles(const velantor::RefinementPlanes& planes, std::int32_t howBig) const {
    if (kernels == nullptr) {
      velantor::CloseHoles_Reference(planes, howBig);
    } else {
      velantor::CloseHoles(planes, howBig, *kernels);
    }
  }
  void GrowShrink(const velantor::RefinementPlanes& planes, std::int32_t howMuch) const {
    if (kernels == nullptr) {
      velantor::GrowShrink_Reference(planes, howMuch);
    } else {
      velantor::GrowShrink(planes, howMuch, *kernels);
    }
  }
  void Outline(const velantor::RefinementPlanes& planes, std::int32_t howWide) const {
    if (kernels == nullptr) {
      velantor::Outline_Reference(planes, howWide);
    } else {
      velantor::Outline(planes, howWide, *kernels);
    }
  }
  void SoftEdge(const velantor::RefinementPlanes& planes) const {
    if (kernels == nullptr) {
      velantor::SoftEdge_Reference(planes);
    } else {
      velantor::SoftEdge(planes, *kernels);
    }
  }
};

inline std::vector<PassVariant> AllPassVariants() {
  return Runnable<PassVariant>(
      {{"reference", nullptr},
       {"portable", &velantor::RefinementKernels_Portable()},
       {"avx2", &velantor::RefinementKernels_Avx2(), velantor::KernelVariant::kAvx2},
       {"avx512", &velantor::RefinementKernels_Avx512(), velantor::KernelVariant::kAvx512},
       {"dispatched", &velantor::BestRefinementKernels()}});
}

// The fast variants only, each to be compared with the reference.
inline std::vector<PassVariant> FastPassVariants() {
  std::vector<PassVariant> variants = AllPassVariants();
  variants.erase(variants.begin());
  return variants;
}

}  // namespace velantor_test
