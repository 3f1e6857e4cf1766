// --out: the stage as DIR/frame-NNNN.png after every frame, or every Nth, and always the last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace player {

class StagePictures {
 public:
  StagePictures(std::filesystem::path folder, int every)
      : folder_(std::move(folder)), every_(every) {}

  // Makes the folder, or answers why it cannot.
  host::Status Prepare();
  // Whether frame `frame` (from 1) is one of every Nth.
  bool Wants(std::int64_t frame) const { return frame % every_ == 0; }
  // Whether the last frame still needs writing at the end.
  bool WantsLast(std::int64_t last_frame) const {
    return last_frame >= 1 && last_written_ != last_frame;
  }
  // Writes DIR/frame-NNNN.png, or answers why it cannot.
  host::Status Write(std::int64_t frame, const host::Image& stage);

  static std::filesystem::path PathFor(const std::filesystem::path& folder, std::int64_t frame);

 private:
  std::filesystem::path folder_;
  int every_;
  std::int64_t last_written_ = 0;
};

}  // namespace player
