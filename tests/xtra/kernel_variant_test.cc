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

// The version a family's dispatcher answers, against the one expected for the variant this
// process runs. A family without a version of some variant expects the weaker one there.
template <typename Fn>
void ExpectPicked(const char* family, Fn picked, Fn portable, Fn ssse3, Fn avx2) {
  const Fn expected[] = {portable, ssse3, avx2};
  EXPECT_EQ(picked, expected[static_cast<int>(ChosenVariant())])
      << family << " with " << VariantName(ChosenVariant());
}

TEST(KernelVariant, EveryFamilyRunsTheVersionTheSwitchAllows) {
  ExpectPicked("closest color", BestClosestInRow(), &ClosestInRow_Portable, &ClosestInRow_Portable,
               &ClosestInRow_Avx2);
  ExpectPicked("rect colors", BestRowColors(), &RowColors_Portable, &RowColors_Portable,
               &RowColors_Avx2);
  ExpectPicked("rect grays", BestRowGrays(), &RowGrays_Portable, &RowGrays_Portable,
               &RowGrays_Avx2);
  ExpectPicked("pattern block sum", BestBlockSum(), &BlockSum_Portable, &BlockSum_Portable,
               &BlockSum_Avx2);
  ExpectPicked("blob marks", BestMarkBlobRow(), &MarkBlobRow_Portable, &MarkBlobRow_Portable,
               &MarkBlobRow_Avx2);
  // Classification and composition fall back to their references.
  ExpectPicked("classification", BestClassifyRow(), &ClassifyRow_Reference, &ClassifyRow_Reference,
               &ClassifyRow_Avx2);
  ExpectPicked("mask layer", BestMaskLayerRow(), &MaskLayerRow_Reference, &MaskLayerRow_Reference,
               &MaskLayerRow_Avx2);
  ExpectPicked("refinement", &BestRefinementKernels(), &RefinementKernels_Portable(),
               &RefinementKernels_Portable(), &RefinementKernels_Avx2());
  // The mirrored row's fast version needs SSSE3 only.
  ExpectPicked("mirrored row", BestMirrorRow(), &MirrorRow_Portable, &MirrorRow_Ssse3,
               &MirrorRow_Ssse3);
}

}  // namespace
}  // namespace velantor
