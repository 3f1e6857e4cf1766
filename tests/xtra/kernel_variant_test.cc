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
  struct Case {
    const char* setting;
    KernelVariant processor;
    KernelVariant expected;
  };
  const Case cases[] = {
      // Unset or empty: the best the processor runs.
      {nullptr, kAvx2, kAvx2},
      {nullptr, kSsse3, kSsse3},
      {nullptr, kPortable, kPortable},
      {"", kAvx2, kAvx2},
      // A name caps the choice, and never asks for more than the processor has.
      {"portable", kAvx2, kPortable},
      {"ssse3", kAvx2, kSsse3},
      {"avx2", kAvx2, kAvx2},
      {"avx2", kSsse3, kSsse3},
      {"avx2", kPortable, kPortable},
      {"ssse3", kPortable, kPortable},
      // Names are read ignoring case.
      {"Portable", kAvx2, kPortable},
      {"AVX2", kAvx2, kAvx2},
      // Anything else rules every vector version out.
      {"avx512", kAvx2, kPortable},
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
  for (KernelVariant v : {KernelVariant::kPortable, KernelVariant::kSsse3, KernelVariant::kAvx2}) {
    EXPECT_EQ(VariantRuns(v), v <= ChosenVariant()) << VariantName(v);
  }
  if (setting != nullptr && std::string_view(setting) == "portable") {
    EXPECT_EQ(ChosenVariant(), KernelVariant::kPortable);
    EXPECT_FALSE(VariantRuns(KernelVariant::kSsse3));
  }
}

// One family's dispatcher and its versions, each pointer cast to one type so that the
// families fit one table; a pointer is only compared, never called.
using AnyKernel = void (*)();

template <typename Fn>
AnyKernel Any(Fn fn) {
  return reinterpret_cast<AnyKernel>(fn);
}

struct Family {
  const char* name;
  AnyKernel picked;
  // The version each variant runs, portable, SSSE3 and AVX2: a family without a version of
  // its own for some variant runs the weaker one there.
  AnyKernel byVariant[3];
};

TEST(KernelVariant, EveryFamilyRunsTheVersionTheSwitchAllows) {
  // Classification and composition have no portable version: their references stand in. The
  // refinement kernels are picked as a set, shown by its close-holes kernel. The mirrored row's
  // fast version needs SSSE3 only.
  const Family families[] = {
      {"closest color",
       Any(BestClosestInRow()),
       {Any(&ClosestInRow_Portable), Any(&ClosestInRow_Portable), Any(&ClosestInRow_Avx2)}},
      {"rect colors",
       Any(BestRowColors()),
       {Any(&RowColors_Portable), Any(&RowColors_Portable), Any(&RowColors_Avx2)}},
      {"rect grays",
       Any(BestRowGrays()),
       {Any(&RowGrays_Portable), Any(&RowGrays_Portable), Any(&RowGrays_Avx2)}},
      {"pattern block sum",
       Any(BestBlockSum()),
       {Any(&BlockSum_Portable), Any(&BlockSum_Portable), Any(&BlockSum_Avx2)}},
      {"blob marks",
       Any(BestMarkBlobRow()),
       {Any(&MarkBlobRow_Portable), Any(&MarkBlobRow_Portable), Any(&MarkBlobRow_Avx2)}},
      {"classification",
       Any(BestClassifyRow()),
       {Any(&ClassifyRow_Reference), Any(&ClassifyRow_Reference), Any(&ClassifyRow_Avx2)}},
      {"mask layer",
       Any(BestMaskLayerRow()),
       {Any(&MaskLayerRow_Reference), Any(&MaskLayerRow_Reference), Any(&MaskLayerRow_Avx2)}},
      {"refinement",
       Any(BestRefinementKernels().closeHoles),
       {Any(RefinementKernels_Portable().closeHoles), Any(RefinementKernels_Portable().closeHoles),
        Any(RefinementKernels_Avx2().closeHoles)}},
      {"mirrored row",
       Any(BestMirrorRow()),
       {Any(&MirrorRow_Portable), Any(&MirrorRow_Ssse3), Any(&MirrorRow_Ssse3)}},
  };
  const int chosen = static_cast<int>(ChosenVariant());
  for (const Family& family : families) {
    EXPECT_EQ(family.picked, family.byVariant[chosen])
        << family.name << " with " << VariantName(ChosenVariant());
  }
}

}  // namespace
}  // namespace velantor
