#include "host/services/cast_member.h"

#include "host/services/global_blocks.h"
#include "host/services/packed_dib.h"

namespace host {

bool CastMember::IsPictureMedia(const MoaDrMediaInfo& info) const {
  return info.labelSymbol == symbols_.label && info.formatSymbol == symbols_.format;
}

MoaError CastMember::GetMedia(MoaDrMediaInfo* info) {
  if (info == nullptr) return kMoaErr_BadParam;
  if (!IsPictureMedia(*info)) return kMoaDrErr_MediaFormatNotSupported;
  const HGLOBAL held = pictures_.Block(number_);
  if (held == 0) {
    alerts_.MissingPicture(static_cast<int>(number_));
    return kMoaDrErr_MediaFormatNotSupported;
  }
  const HGLOBAL copy = DuplicateGlobalBlock(held);
  if (copy == 0) return kMoaErr_OutOfMem;
  info->mediaData = copy;
  return kMoaErr_NoErr;
}

MoaError CastMember::SetMedia(MoaDrMediaInfo* info) {
  if (info == nullptr) return kMoaErr_BadParam;
  if (!IsPictureMedia(*info)) return kMoaDrErr_MediaFormatNotSupported;
  const HGLOBAL block = info->mediaData;
  // A block the cast already owns for another member would end up freed twice.
  const MoaLong holder = pictures_.HolderOf(block);
  if (holder != 0 && holder != number_) return kMoaErr_BadParam;
  {
    const LockedGlobalBlock locked(block);
    if (!locked.valid() || !IsPackedDib(locked.bytes())) return kMoaErr_BadParam;
  }
  pictures_.Replace(number_, block);
  return kMoaErr_NoErr;
}

}  // namespace host
