// The Xtra's two class ids: fixed for good, since Director keys its registry entries by them.
#pragma once

#include "moa/moa_types.h"

// "VelantorRegister" and "VelantorScript.." in ASCII.
inline constexpr MoaClassID CLSID_CKorvaneRegister{
    0x616C6556u, 0x746E, 0x726F, {'R', 'e', 'g', 'i', 's', 't', 'e', 'r'}};
inline constexpr MoaClassID CLSID_CKorvaneScript{
    0x616C6556u, 0x746E, 0x726F, {'S', 'c', 'r', 'i', 'p', 't', '.', '.'}};

inline constexpr MoaLong kKorvaneClassVersion = 0x01000040;
inline constexpr MoaLong kKorvaneInterfaceVersion = 0x01000040;
