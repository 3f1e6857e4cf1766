// Basic MOA types shared by the host and every Xtra: error codes, 16-byte identifiers,
// geometry records, host values and the call record. Written for this project; the layouts
// below are the contract between host and Xtra, so every record size is locked.
#pragma once

#include <cstdint>
#include <cstring>

using MoaError = std::int32_t;
using MoaLong = std::int32_t;
using MoaUlong = std::uint32_t;
using MoaBool = std::int32_t;

// Codes an Xtra produces itself.
inline constexpr MoaError kMoaErr_NoErr = 0;
inline constexpr MoaError kMoaErr_OutOfMem = static_cast<MoaError>(0x80040002u);
inline constexpr MoaError kMoaErr_StillInUse = static_cast<MoaError>(0x80040003u);
inline constexpr MoaError kMoaErr_NoInterface = static_cast<MoaError>(0x80040004u);
inline constexpr MoaError kMoaErr_NoClass = static_cast<MoaError>(0x80040005u);
inline constexpr MoaError kMoaErr_HostTooOld = static_cast<MoaError>(0x80040014u);

// Codes the host answers with. Xtras pass them on unchanged.
inline constexpr MoaError kMoaErr_BadParam = static_cast<MoaError>(0x80040101u);
inline constexpr MoaError kMoaMmErr_TypeMismatch = static_cast<MoaError>(0x80040102u);
inline constexpr MoaError kMoaMmErr_IndexOutOfRange = static_cast<MoaError>(0x80040103u);
inline constexpr MoaError kMoaMmErr_StringTooLong = static_cast<MoaError>(0x80040104u);
inline constexpr MoaError kMoaDrErr_NoActiveMovie = static_cast<MoaError>(0x80040105u);
inline constexpr MoaError kMoaDrErr_HandlerNotDefined = static_cast<MoaError>(0x80040106u);
inline constexpr MoaError kMoaDrErr_CastNotFound = static_cast<MoaError>(0x80040107u);
inline constexpr MoaError kMoaDrErr_MemberNotFound = static_cast<MoaError>(0x80040108u);
inline constexpr MoaError kMoaDrErr_MediaFormatNotSupported = static_cast<MoaError>(0x80040109u);
inline constexpr MoaError kMoaErr_Withheld = static_cast<MoaError>(0x8004010Au);

// A 16-byte class or interface identifier.
struct MoaID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
static_assert(sizeof(MoaID) == 16);
using MoaClassID = MoaID;
using MoaInterfaceID = MoaID;

// Identifiers are equal when all 16 bytes are; compared as four 32-bit words. Returns 1 or 0.
inline int MoaEqualID(const MoaID* a, const MoaID* b) {
  std::uint32_t wa[4];
  std::uint32_t wb[4];
  std::memcpy(wa, a, sizeof wa);
  std::memcpy(wb, b, sizeof wb);
  return (wa[0] == wb[0] && wa[1] == wb[1] && wa[2] == wb[2] && wa[3] == wb[3]) ? 1 : 0;
}

// Lingo point(x, y) travels as v = y, h = x: the vertical coordinate comes first.
struct MoaPoint {
  MoaLong v;
  MoaLong h;
};
static_assert(sizeof(MoaPoint) == 8);

// Lingo rect(left, top, right, bottom) travels as top, left, bottom, right.
struct MoaRect {
  MoaLong top;
  MoaLong left;
  MoaLong bottom;
  MoaLong right;
};
static_assert(sizeof(MoaRect) == 16);

using MoaMmSymbol = MoaLong;

// A host value. Its contents belong to the host: an Xtra copies values, hands them to the
// value and list services and never looks inside. All-zero bits are the VOID value, so a
// zero-initialised value is VOID.
struct MoaMmValue {
  std::uint32_t tag;
  std::uint32_t aux;
  std::uint64_t payload;
};
static_assert(sizeof(MoaMmValue) == 16);

// One Lingo call on an Xtra instance. pArgs[0] is the instance `me`; pArgs[i] the i-th Lingo
// argument. nargs counts the elements of pArgs, `me` included.
struct MoaMmCallInfo {
  MoaLong methodSelector;
  MoaLong reserved;
  MoaMmValue resultValue;
  MoaLong nargs;
  MoaLong reserved2;
  MoaMmValue* pArgs;
};
static_assert(sizeof(MoaMmCallInfo) == 40);
