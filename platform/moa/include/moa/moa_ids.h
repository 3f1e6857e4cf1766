// Identifiers of the MOA interfaces and host classes. The values are this platform's own.
#pragma once

#include "moa/moa_types.h"

namespace moa_ids_detail {
// Builds an identifier that differs between calls only in data1, which is a fixed base plus n; the
// other twelve bytes are the same for every identifier made here. Since MoaEqualID compares all 16
// bytes, distinct n values give distinct identifiers.
constexpr MoaID Make(std::uint32_t n) {
  return MoaID{0x4D4F4100u + n, 0x7665, 0x6C61, {'n', 't', 'o', 'r', 0x4D, 0x4F, 0x41, 0x00}};
}
}  // namespace moa_ids_detail

// Every field is zero; the class information table from DllGetClassInfo ends at an entry whose
// class and interface ids both equal this.
inline constexpr MoaID IID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
// Interface numbers run from 1 to 23 without gaps. A new interface takes the next unused number,
// and renumbering one changes an identifier shared by host and Xtra.
inline constexpr MoaInterfaceID IID_IMoaUnknown = moa_ids_detail::Make(1);
inline constexpr MoaInterfaceID IID_IMoaCallback = moa_ids_detail::Make(2);
inline constexpr MoaInterfaceID IID_IMoaCalloc = moa_ids_detail::Make(3);
inline constexpr MoaInterfaceID IID_IMoaHandle = moa_ids_detail::Make(4);
inline constexpr MoaInterfaceID IID_IMoaAppInfo = moa_ids_detail::Make(5);
inline constexpr MoaInterfaceID IID_IMoaFile2 = moa_ids_detail::Make(6);
inline constexpr MoaInterfaceID IID_IMoaMmValue = moa_ids_detail::Make(7);
inline constexpr MoaInterfaceID IID_IMoaMmUtils2 = moa_ids_detail::Make(8);
inline constexpr MoaInterfaceID IID_IMoaMmList = moa_ids_detail::Make(9);
inline constexpr MoaInterfaceID IID_IMoaMmWndWin = moa_ids_detail::Make(10);
inline constexpr MoaInterfaceID IID_IMoaDrPlayer = moa_ids_detail::Make(11);
inline constexpr MoaInterfaceID IID_IMoaDrMovie = moa_ids_detail::Make(12);
inline constexpr MoaInterfaceID IID_IMoaDrMovieContext = moa_ids_detail::Make(13);
inline constexpr MoaInterfaceID IID_IMoaDrStage = moa_ids_detail::Make(14);
inline constexpr MoaInterfaceID IID_IMoaDrCast = moa_ids_detail::Make(15);
inline constexpr MoaInterfaceID IID_IMoaDrCastMem = moa_ids_detail::Make(16);
inline constexpr MoaInterfaceID IID_IMoaDrUtils = moa_ids_detail::Make(17);
inline constexpr MoaInterfaceID IID_IMoaMmXScript = moa_ids_detail::Make(18);
inline constexpr MoaInterfaceID IID_IMoaRegister = moa_ids_detail::Make(19);
inline constexpr MoaInterfaceID IID_IMoaClassFactory = moa_ids_detail::Make(20);
inline constexpr MoaInterfaceID IID_IMoaCache = moa_ids_detail::Make(21);
inline constexpr MoaInterfaceID IID_IMoaDict = moa_ids_detail::Make(22);
inline constexpr MoaInterfaceID IID_IMoaXtraLoadControl = moa_ids_detail::Make(23);

// Class numbers start at 0x100, so they stay apart from interface numbers while those remain below
// 0x100.
inline constexpr MoaClassID CLSID_CMoaFile2 = moa_ids_detail::Make(0x100);
