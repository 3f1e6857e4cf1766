// A member of cast library 1. Members are made per request; the picture itself lives in the
// cast's MemberPictures, so every member object of one slot sees the same media.
#pragma once

#include "host/services/counted_object.h"
#include "host/services/director_host.h"
#include "host/services/member_pictures.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

// The symbols that name the only media the host's members carry.
struct PictureMediaSymbols {
  MoaMmSymbol label;   // #Image
  MoaMmSymbol format;  // #winDIB
};

class CastMember final : public CountedObject<CastMember, IMoaDrCastMem, IID_IMoaDrCastMem> {
 public:
  CastMember(LiveObjects& live, MemberPictures& pictures, PictureMediaSymbols symbols,
             AlertSink& alerts, MoaLong number)
      : CountedObject(live),
        pictures_(pictures),
        symbols_(symbols),
        alerts_(alerts),
        number_(number) {}

  // Errors, all leaving info->mediaData untouched: kMoaErr_BadParam for a null info;
  // kMoaDrErr_MediaFormatNotSupported for any media but Image/winDIB, and also when the slot
  // holds no picture (it has no media of that format; the alert sink hears of the member);
  // kMoaErr_OutOfMem when no block can be had for the copy.
  MoaError GetMedia(MoaDrMediaInfo* info) override;
  // Errors, all leaving the member and the block as they were: kMoaErr_BadParam for a null
  // info, a block that is no valid packed DIB (or no block at all), or a block the cast
  // already holds for another member;
  // kMoaDrErr_MediaFormatNotSupported for any media but Image/winDIB.
  MoaError SetMedia(MoaDrMediaInfo* info) override;

 private:
  bool IsPictureMedia(const MoaDrMediaInfo& info) const;

  MemberPictures& pictures_;
  PictureMediaSymbols symbols_;
  AlertSink& alerts_;
  MoaLong number_;
};

}  // namespace host
