// Which version of the pixel kernels runs. Every kernel family names its versions the same way:
//
//   X_Reference  the rule as stated, plain scalar code: what the tests compare every other
//                version with, byte for byte.
//   X_Portable   the production fallback, plain C++ written for speed, where the family has
//                one of its own. A family without one (only a reference and a vector version)
//                falls back to its reference.
//   X_Ssse3, X_Avx2, X_Avx512
//                the vector versions, built on x86 only, each in a `*_avx2.cc` or
//                `*_avx512.cc` file (the one SSSE3 kernel, the mirrored row, lives beside its
//                portable code). The AVX-512 versions are written for the F, BW, VL and DQ
//                subsets together, the ones every processor with AVX-512 for integer work has;
//                only the families furthest from a plain read of their bytes have one.
//
// Each family picks its version once, the first time it is asked, with PickKernel below: the
// strongest version at or below ChosenVariant(). That is the best the processor runs, capped
// by the environment variable VELANTOR_CPU, read once per process:
//
//   unset or empty   the best this processor runs
//   portable         no vector version at all: the portable code (or the reference) everywhere
//   ssse3            at most the SSSE3 versions (on a processor without SSSE3, portable)
//   avx2             at most the AVX2 versions: the way to test, measure or run under
//                    valgrind the AVX2 code on a processor that has AVX-512
//   avx512           at most the AVX-512 versions, the strongest there are
//
// Names are read ignoring case. Any other value counts as `portable`, so a misspelt switch
// never runs a vector version it was meant to rule out. Tests and benchmarks run the same
// programs with VELANTOR_CPU=portable to put the fallbacks through the real dispatch path on
// a processor that has AVX2; they call versions by name only where VariantRuns() allows.
//
// SSE2 belongs to every x86-64 processor, so code written with it (the mask plane's block
// transpose) is no version of its own and runs whatever the switch says.
//
// Any thread may ask: the choice is made once, under the language's guarded static
// initialisation, and never changes.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
// The vector versions' source is compiled on x86 only, each function for its own instruction
// set (target attributes), so the rest of the library needs no special compiler flags.
#define VELANTOR_X86 1
#include <immintrin.h>
#else
#define VELANTOR_X86 0
#endif

namespace velantor {

// Ordered from weakest to strongest: each processor that runs one runs those before it.
enum class KernelVariant { kPortable, kSsse3, kAvx2, kAvx512 };

// The lower-case name VELANTOR_CPU uses for the variant.
const char* VariantName(KernelVariant variant);

// The strongest variant this processor runs, ignoring VELANTOR_CPU.
KernelVariant ProcessorVariant();

// The variant a VELANTOR_CPU value asks for on a processor whose strongest is `processor`
// (null for an unset variable), following the table above.
KernelVariant VariantForSetting(const char* setting, KernelVariant processor);

// VariantForSetting(VELANTOR_CPU, ProcessorVariant()), worked out at the first call.
KernelVariant ChosenVariant();

// Whether kernels of `variant` may run in this process: the processor has it and VELANTOR_CPU
// does not rule it out.
inline bool VariantRuns(KernelVariant variant) { return variant <= ChosenVariant(); }

// Whether the AVX-512 versions that also take VBMI's byte permutes and VNNI's 16-bit dot
// products may run: AVX-512 runs here and the processor has both. A family with such a version
// hands it to PickKernel as its AVX-512 one only where this holds, and keeps its plain AVX-512
// version for processors without them. Worked out at the first call; any thread.
bool Avx512VbmiVnniRuns();

// The versions one family has, by variant; a version it lacks stays null.
template <typename Fn>
struct KernelChoices {
  Fn portable;
  Fn ssse3 = nullptr;
  Fn avx2 = nullptr;
  Fn avx512 = nullptr;
};

// The version of a family that runs: the strongest one given at or below ChosenVariant().
// Families call it once and keep the answer:
//   static const ClassifyRowFn best =
//       PickKernel<ClassifyRowFn>({.portable = &ClassifyRow_Reference, .avx2 = &ClassifyRow_Avx2});
template <typename Fn>
Fn PickKernel(const KernelChoices<Fn>& choices) {
  if (choices.avx512 != nullptr && VariantRuns(KernelVariant::kAvx512)) return choices.avx512;
  if (choices.avx2 != nullptr && VariantRuns(KernelVariant::kAvx2)) return choices.avx2;
  if (choices.ssse3 != nullptr && VariantRuns(KernelVariant::kSsse3)) return choices.ssse3;
  return choices.portable;
}

}  // namespace velantor
