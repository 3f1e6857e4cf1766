#include "host/player/stage_pictures.h"

#include <cstdio>

#include "host/imaging/image_file.h"

namespace player {

std::filesystem::path StagePictures::PathFor(const std::filesystem::path& folder,
                                             std::int64_t frame) {
  char name[40];
  std::snprintf(name, sizeof name, "frame-%04lld.png", static_cast<long long>(frame));
  return folder / name;
}

host::Status StagePictures::Prepare() {
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  if (made) return host::HostError{"cannot make " + folder_.string() + ": " + made.message()};
  return host::Done{};
}

host::Status StagePictures::Write(std::int64_t frame, const host::Image& stage) {
  last_written_ = frame;
  return host::WritePng(PathFor(folder_, frame).string(), stage);
}

}  // namespace player
