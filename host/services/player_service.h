// The player, through which an Xtra reaches the movie that is playing.
#pragma once

#include "host/services/host_interface.h"
#include "host/services/movie_service.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

class PlayerService final : public HostInterface<IMoaDrPlayer, IID_IMoaDrPlayer> {
 public:
  explicit PlayerService(MovieService& movie) : movie_(movie) {}

  // kMoaDrErr_NoActiveMovie with null while the movie is inactive.
  MoaError GetActiveMovie(IMoaDrMovie** movie) override;

  void set_movie_active(bool active) { movie_active_ = active; }

 private:
  MovieService& movie_;
  bool movie_active_ = true;
};

}  // namespace host
