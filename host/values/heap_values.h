// The heap-held kinds behind MoaMmValue records. Private to host/values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/values/coordinates.h"
#include "host/values/integer_buffer.h"
#include "host/values/value.h"
#include "host/values/value_records.h"
#include "moa/moa_types.h"

namespace host::values_detail {

class StringValue final : public HeapValue {
 public:
  explicit StringValue(std::string_view text) : text_(text) {}
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

// The coordinates of a rect, or of a point with a float coordinate (points of integers stay
// inside their record).
template <class Coordinates>
class CoordinatesValue final : public HeapValue {
 public:
  explicit CoordinatesValue(const Coordinates& coordinates) : coordinates_(coordinates) {}
  const Coordinates& coordinates() const { return coordinates_; }

 private:
  Coordinates coordinates_;
};
using RectValue = CoordinatesValue<RectCoordinates>;
using FloatPointValue = CoordinatesValue<PointCoordinates>;

// A linear list. Releasing it releases its elements, so a list nested n deep is freed n calls
// deep; Lingo scripts do not nest lists thousands deep, so the recursion stays. A list that
// holds itself, directly or through others, is never freed, as with any reference count.
//
// A frame's colors arrive as a list of about a million integers, appended one at a time. Until
// the list is given anything else, it keeps bare 32-bit integers: a quarter of the memory of
// full records to write, and nothing to visit when it is freed. The first other value, or a
// caller asking for the records themselves, turns it into a list of records for good.
class ListValue final : public HeapValue {
 public:
  ~ListValue() override;

  // The common case, an integer with room to spare, stays free of calls. A list of records has
  // freed its integer storage, so has_room() also answers whether integers are still bare.
  void Append(const MoaMmValue& element) {
    if (element.tag == kIntegerTag && integers_.has_room()) [[likely]] {
      integers_.PushWithinCapacity(Low32(element));
    } else {
      AppendOtherwise(element);
    }
  }
  std::size_t size() const { return holds_records_ ? records_.size() : integers_.size(); }
  // Element `index`, counted from 0, borrowed from the list.
  MoaMmValue At(std::size_t index) const {
    return holds_records_ ? records_[index] : IntegerRecord(integers_[index]);
  }
  // The elements as records, to read or change in place.
  std::vector<MoaMmValue>& records();
  // Set by Lingo's `sort`: `add` then inserts in order.
  bool sorted = false;

 private:
  static constexpr std::uint32_t kIntegerTag = static_cast<std::uint32_t>(ValueKind::kInteger);

  void AppendOtherwise(const MoaMmValue& element);

  IntegerBuffer integers_;
  std::vector<MoaMmValue> records_;
  bool holds_records_ = false;
};

// For reading a list without turning its integers into records, as ListOf does.
inline const ListValue& ListValueOf(const MoaMmValue& list) {
  return *static_cast<const ListValue*>(HeapOf(list));
}

class PropListValue final : public HeapValue {
 public:
  ~PropListValue() override {
    for (auto& [property, value] : entries_) {
      ReleaseRecord(property);
      ReleaseRecord(value);
    }
  }
  PropList& entries() { return entries_; }
  // Set by Lingo's `sort`: `addProp` then inserts in the order of the properties.
  bool sorted = false;

 private:
  PropList entries_;
};

}  // namespace host::values_detail
