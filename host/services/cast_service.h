// Cast library 1, the only cast the host's movie has.
#pragma once

#include "host/services/cast_member.h"
#include "host/services/counted_object.h"
#include "host/services/host_interface.h"
#include "host/services/member_pictures.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

class CastService final : public HostInterface<IMoaDrCast, IID_IMoaDrCast> {
 public:
  CastService(LiveObjects& live, MemberPictures& pictures, PictureMediaSymbols symbols,
              AlertSink& alerts)
      : live_(live), pictures_(pictures), symbols_(symbols), alerts_(alerts) {}

  // A new member object for every call, numbers 1..32000, whether or not the slot holds a
  // picture; kMoaDrErr_MemberNotFound with null for any other number.
  MoaError GetCastMem(MoaLong number, IMoaDrCastMem** member) override;

 private:
  LiveObjects& live_;
  MemberPictures& pictures_;
  PictureMediaSymbols symbols_;
  AlertSink& alerts_;
};

}  // namespace host
