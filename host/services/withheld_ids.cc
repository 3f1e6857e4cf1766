/*
 * Keeps withheld ids in a vector compared with MoaEqualID; Withhold skips duplicates, and Restore
 * erases every match.
 */
#include "host/services/withheld_ids.h"

#include <algorithm>

namespace host {

void WithheldIds::Withhold(const MoaID& id) {
  if (!Contains(id)) ids_.push_back(id);
}

void WithheldIds::Restore(const MoaID& id) {
  std::erase_if(ids_, [&id](const MoaID& held) { return MoaEqualID(&held, &id) != 0; });
}

bool WithheldIds::Contains(const MoaID& id) const {
  return std::any_of(ids_.begin(), ids_.end(),
                     [&id](const MoaID& held) { return MoaEqualID(&held, &id) != 0; });
}

}  // namespace host
