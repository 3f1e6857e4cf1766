#include "host/values/heap_values.h"

namespace host::values_detail {

ListValue::~ListValue() {
  for (MoaMmValue& element : records_) ReleaseRecord(element);
}

std::vector<MoaMmValue>& ListValue::records() {
  if (!holds_records_) {
    records_.reserve(integers_.size());
    for (const std::int32_t number : integers_) records_.push_back(IntegerRecord(number));
    integers_.Clear();
    holds_records_ = true;
  }
  return records_;
}

void ListValue::AppendOtherwise(const MoaMmValue& element) {
  if (!holds_records_ && element.tag == kIntegerTag) {
    integers_.Push(Low32(element));
    return;
  }
  std::vector<MoaMmValue>& all = records();
  // Stored before it is retained, so that a failed push_back leaves the count as it was.
  all.push_back(element);
  RetainRecord(element);
}

}  // namespace host::values_detail
