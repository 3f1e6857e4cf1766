// The terminal side of a run: message-window lines on standard output, alerts and problems on
// standard error, and a progress bar on standard error when it is a terminal. A line printed
// while the bar shows first wipes the bar, so the two never share a line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace player {

class Console {
 public:
  // The bar shows only when `total_frames` is known and standard error is a terminal.
  Console(std::int64_t total_frames, bool allow_progress);
  ~Console();

  void MessageLine(const std::string& line);
  void Alert(const std::string& text);
  // "velantor-player: <text>" on standard error.
  void Problem(const std::string& text);
  // Redraws the bar for `frame` of the total, at most ten times a second.
  void Progress(std::int64_t frame);
  void ClearProgress();

 private:
  std::int64_t total_;
  bool show_progress_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace player
