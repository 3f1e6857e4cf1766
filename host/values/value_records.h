// How a MoaMmValue record holds each kind: inline kinds keep their bits in the payload, heap
// kinds keep the address of a HeapValue there. Private to host/values; everything else goes
// through value.h. Inline so that the per-element paths of the list service compile to a few
// instructions.
#pragma once

#include <bit>
#include <cstdint>

#include "host/values/value.h"
#include "moa/moa_types.h"

namespace host::values_detail {

inline constexpr std::uint32_t kFirstHeapTag = static_cast<std::uint32_t>(ValueKind::kString);
// A point with a float coordinate lives on the heap under a tag of its own, past the kinds,
// which KindOf reads as kPoint (host/values/coordinates.h).
inline constexpr std::uint32_t kFloatPointTag = static_cast<std::uint32_t>(ValueKind::kObject) + 1;
inline constexpr std::uint32_t kLastHeapTag = kFloatPointTag;

inline constexpr MoaMmValue InlineRecord(ValueKind kind, std::uint64_t payload) {
  return MoaMmValue{static_cast<std::uint32_t>(kind), 0, payload};
}

// Integers and symbols keep their 32 bits in the low half of the payload.
inline constexpr MoaMmValue IntegerRecord(std::int32_t number) {
  return InlineRecord(ValueKind::kInteger, static_cast<std::uint32_t>(number));
}
inline constexpr MoaMmValue SymbolRecord(MoaMmSymbol symbol) {
  return InlineRecord(ValueKind::kSymbol, static_cast<std::uint32_t>(symbol));
}
inline constexpr std::int32_t Low32(const MoaMmValue& value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.payload));
}

inline constexpr MoaMmValue FloatRecord(double number) {
  return InlineRecord(ValueKind::kFloat, std::bit_cast<std::uint64_t>(number));
}
inline constexpr MoaMmValue PointRecord(const MoaPoint& point) {
  return InlineRecord(ValueKind::kPoint, std::bit_cast<std::uint64_t>(point));
}

inline bool HoldsHeapValue(const MoaMmValue& value) {
  return value.tag >= kFirstHeapTag && value.tag <= kLastHeapTag;
}

inline HeapValue* HeapOf(const MoaMmValue& value) {
  return reinterpret_cast<HeapValue*>(static_cast<std::uintptr_t>(value.payload));
}

inline MoaMmValue HeapRecord(ValueKind kind, HeapValue* heap) {
  return InlineRecord(kind, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(heap)));
}

inline MoaMmValue FloatPointRecord(HeapValue* heap) {
  return MoaMmValue{kFloatPointTag, 0,
                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(heap))};
}

inline void RetainRecord(const MoaMmValue& value) {
  if (HoldsHeapValue(value)) HeapOf(value)->Retain();
}

inline void ReleaseRecord(MoaMmValue& value) {
  if (HoldsHeapValue(value)) HeapOf(value)->Drop();
  value = MoaMmValue{};
}

}  // namespace host::values_detail
