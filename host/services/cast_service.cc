#include "host/services/cast_service.h"

#include <new>

namespace host {

MoaError CastService::GetCastMem(MoaLong number, IMoaDrCastMem** member) {
  if (member == nullptr) return kMoaErr_BadParam;
  *member = nullptr;
  if (!MemberPictures::IsMemberNumber(number)) return kMoaDrErr_MemberNotFound;
  CastMember* made = new (std::nothrow) CastMember(live_, pictures_, symbols_, alerts_, number);
  if (made == nullptr) return kMoaErr_OutOfMem;
  *member = made;
  return kMoaErr_NoErr;
}

}  // namespace host
