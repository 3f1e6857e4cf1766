#include <cstdio>
#include <utility>

#include "host/services/director_host.h"

namespace host {

void AlertSink::Alert(std::string text) {
  // One unbuffered write per alert: it can never wait for input the way Director's modal
  // alert box does.
  if (echo_) std::fprintf(stderr, "alert: %s\n", text.c_str());
  alerts_.push_back(std::move(text));
}

void AlertSink::MissingPicture(int member) {
  if (!reported_members_.insert(member).second) return;
  if (echo_) std::fprintf(stderr, "warning: member %d has no picture\n", member);
  missing_pictures_.push_back(member);
}

}  // namespace host
