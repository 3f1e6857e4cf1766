// The interface and class ids a test has told the host to refuse. Asking for one of them
// answers kMoaErr_Withheld, which lets tests drive an Xtra down every "service missing" path.
#pragma once

#include <vector>

#include "moa/moa_types.h"

namespace host {

class WithheldIds {
 public:
  void Withhold(const MoaID& id);
  void Restore(const MoaID& id);
  bool Contains(const MoaID& id) const;

 private:
  std::vector<MoaID> ids_;
};

}  // namespace host
