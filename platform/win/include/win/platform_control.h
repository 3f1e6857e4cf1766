// Controls of this platform that real Windows has no counterpart for: what a host or a test
// uses to observe and steer the stand-ins. Xtras never include this header.
#pragma once

#include "win/win_types.h"

// Called, on the beeping thread, for every MessageBeep. Null removes the observer.
using VelBeepObserver = void (*)(UINT type, void* context);
VELANTOR_WIN_API void VelSetBeepObserver(VelBeepObserver observer, void* context);
// Beeps sounded since the process started.
VELANTOR_WIN_API std::uint32_t VelBeepCount();

// Live objects of each kind, for leak checks in tests.
VELANTOR_WIN_API std::uint32_t VelLiveWindowCount();
VELANTOR_WIN_API std::uint32_t VelLiveGlobalBlockCount();
VELANTOR_WIN_API std::uint32_t VelLiveDeviceContextCount();

// Fault injection, for tests: the nth GlobalAlloc from now on (1: the next one) answers 0, as
// when there is no memory, once; 0 switches it off. Any thread.
VELANTOR_WIN_API void VelFailGlobalAlloc(std::uint32_t nth);

// Whether the row kernels of the platform (DrawDib's drawing) and of the host (the stage
// compositor) may take their AVX2 versions: the processor has AVX2 and VELANTOR_CPU is unset,
// empty, "avx2" or "avx512". Read once per process. Any thread.
VELANTOR_WIN_API bool VelMayUseAvx2();
// Whether they may take versions written for AVX-512 with its byte permutes: the processor
// has AVX-512 F, BW, VL and VBMI and VELANTOR_CPU is unset, empty or "avx512". Read once per
// process. Any thread.
VELANTOR_WIN_API bool VelMayUseAvx512Vbmi();
