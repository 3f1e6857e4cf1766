/*
 * Hands out the movie, with an added reference, only while the movie is marked active.
 */
#include "host/services/player_service.h"

namespace host {

MoaError PlayerService::GetActiveMovie(IMoaDrMovie** movie) {
  if (movie == nullptr) return kMoaErr_BadParam;
  *movie = nullptr;
  if (!movie_active_) return kMoaDrErr_NoActiveMovie;
  movie_.AddRef();
  *movie = &movie_;
  return kMoaErr_NoErr;
}

}  // namespace host
