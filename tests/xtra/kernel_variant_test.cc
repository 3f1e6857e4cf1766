// Which kernel versions run: what each VELANTOR_CPU value asks for on each kind of processor,
// and every kernel family's dispatcher picking the version the switch allows in this process.
// CTest runs this program twice, as it is and with VELANTOR_CPU=portable.
#include "shell/kernel_variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "analysis/blob_marks.h"
#include "analysis/color_track_kernels.h"
#include "analysis/pattern_block_sum.h"
#include "analysis/pixel_query_kernels.h"
#include "capture/mirror_row.h"
#include "masking/compose_frame.h"
#include "masking/mask_classify.h"
#include "masking/refinement_kernels.h"

namespace velantor {
namespace {

TEST(KernelVariant, EachSettingAsksForAtMostWhatTheProcessorRuns) {
  constexpr KernelVariant kPortable = KernelVariant::kPortable;
  constexpr KernelVariant kSsse3 = KernelVariant::kSsse3;
  constexpr KernelVariant kAvx2 = KernelVariant::kAvx2;
  constexpr KernelVariant kAvx512 = KernelVariant::kAvx512;
  struct Case {
    const char* setting;
    KernelVariant processor;
    KernelVariant expected;
  };
  const Case cases[] = {
      // Unset or empty: the best the processor runs.
      {nullptr, kAvx512, kAvx512},
      {nullptr, kAvx2, kAvx2},
      {nullptr, kSsse3, kSsse3},
      {nullptr, kPortable, kPortable},
      {"", kAvx2, kAvx2},
      // A name caps the choice, and never asks for more than the processor has.
      {"portable", kAvx2, kPortable},
      {"ssse3", kAvx2, kSsse3},
      {"avx2", kAvx512, kAvx2},
      {"avx512", kAvx512, kAvx512},
      {"avx512", kAvx2, kAvx2},
      {"ssse3", kAvx512, kSsse3},
      {"portable", kAvx512, kPortable},
      {"avx2", kAvx2, kAvx2},
      {"avx2", kSsse3, kSsse3},
      {"avx2", kPortable, kPortable},
      {"ssse3", kPortable, kPortable},
      // Names are read ignoring case.
      {"Portable", kAvx2, kPortable},
      {"AVX2", kAvx2, kAvx2},
      {"AVX512", kAvx512, kAvx512},
      // Anything else rules every vector version out.
      {"avx-512", kAvx512, kPortable},
      {"avx512f", kAvx512, kPortable},
      {"portabl", kAvx2, kPortable},
      {"avx2 ", kAvx2, kPortable},
      {"best", kAvx2, kPortable},
      {"0", kAvx2, kPortable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VariantForSetting(c.setting, c.processor), c.expected)
        << "VELANTOR_CPU=" << (c.setting != nullptr ? c.setting : "(unset)") << " on "
        << VariantName(c.processor);
  }
}

TEST(KernelVariant, TheChoiceFollowsThisProcessEnvironment) {
  const char* setting = std::getenv("VELANTOR_CPU");
  EXPECT_EQ(ChosenVariant(), VariantForSetting(setting, ProcessorVariant()));
  EXPECT_LE(ChosenVariant(), ProcessorVariant()) << "never more than the processor runs";
  for (KernelVariant v : {KernelVariant::kPortable, KernelVariant::kSsse3, KernelVariant::kAvx2,
                          KernelVariant::kAvx512}) {
    EXPECT_EQ(VariantRuns(v), v <= ChosenVariant()) << VariantName(v);
  }
  if (setting != nullptr && std::string_view(setting) == "portable") {
    EXPECT_EQ(ChosenVariant(), KernelVariant::kPortable);
    EXPECT_FALSE(VariantRuns(KernelVariant::kSsse3));
  }
  if (setting != nullptr && std::string_view(setting) == "avx2") {
    EXPECT_FALSE(VariantRuns(KernelVariant::kAvx512)) << "avx2 caps the choice below AVX-512";
  }
}

// What one family's dispatcher answered and what it should have: its fast version where the
// variant that version needs runs here, else its fallback. Pointers are cast to one type so
// that every family fits one table; they are only compared, never called.
using AnyKernel = void (*)();

struct Family {
  const char* name;
  AnyKernel picked;
  AnyKernel expected;
};

template <typename Fn>
Family Expect(const char* name, Fn picked, Fn fallback, Fn fast,
              KernelVariant fastNeeds = KernelVariant::kAvx2) {
  return {name, reinterpret_cast<AnyKernel>(picked),
          reinterpret_cast<AnyKernel>(VariantRuns(fastNeeds) ? fast : fallback)};
}

// A family with AVX2 and AVX-512 versions: the strongest the switch allows.
template <typename Fn>
Family ExpectWithAvx512(const char* name, Fn picked, Fn fallback, Fn avx2, Fn avx512) {
  const Fn expected = VariantRuns(KernelVariant::kAvx512) ? avx512
                      : VariantRuns(KernelVariant::kAvx2) ? avx2
                                                          : fallback;
  return {name, reinterpret_cast<AnyKernel>(picked), reinterpret_cast<AnyKernel>(expected)};
}

TEST(KernelVariant, EveryFamilyRunsTheVersionTheSwitchAllows) {
  // Classification and composition have no portable version: their references stand in. The
  // refinement kernels are picked as a set, shown by its close-holes kernel.
  const Family families[] = {
      ExpectWithAvx512("closest color", BestClosestInRow(), &ClosestInRow_Portable,
                       &ClosestInRow_Avx2,
                       Avx512VbmiVnniRuns() ? &ClosestInRow_Avx512Vbmi : &ClosestInRow_Avx512),
      Expect("rect colors", BestRowColors(), &RowColors_Portable, &RowColors_Avx2),
      Expect("rect grays", BestRowGrays(), &RowGrays_Portable, &RowGrays_Avx2),
      Expect("pattern block sum", BestBlockSum(), &BlockSum_Portable, &BlockSum_Avx2),
      Expect("blob marks", BestMarkBlobRow(), &MarkBlobRow_Portable, &MarkBlobRow_Avx2),
      ExpectWithAvx512("classification", BestClassifyRow(), &ClassifyRow_Reference,
                       &ClassifyRow_Avx2, &ClassifyRow_Avx512),
      Expect("mask layer", BestMaskLayerRow(), &MaskLayerRow_Reference, &MaskLayerRow_Avx2),
      ExpectWithAvx512("refinement", BestRefinementKernels().closeHoles,
                       RefinementKernels_Portable().closeHoles, RefinementKernels_Avx2().closeHoles,
                       RefinementKernels_Avx512().closeHoles),
      Expect("mirrored row", BestMirrorRow(), &MirrorRow_Portable, &MirrorRow_Ssse3,
             KernelVariant::kSsse3),
  };
  for (const Family& family : families) {
    EXPECT_EQ(family.picked, family.expected)
        << family.name << " with " << VariantName(ChosenVariant());
  }
}

}  // namespace
}  // namespace velantor
