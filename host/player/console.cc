#include "host/player/console.h"

#include <unistd.h>

#include <cstdio>

namespace player {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

Console::Console(std::int64_t total_frames, bool allow_progress)
    : total_(total_frames),
      show_progress_(allow_progress && total_frames > 0 && isatty(STDERR_FILENO) != 0) {}

Console::~Console() { ClearProgress(); }

void Console::MessageLine(const std::string& line) {
  ClearProgress();
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

void Console::Alert(const std::string& text) {
  ClearProgress();
  std::fflush(stdout);
  std::fprintf(stderr, "alert: %s\n", text.c_str());
}

void Console::Problem(const std::string& text) {
  ClearProgress();
  std::fflush(stdout);
  std::fprintf(stderr, "velantor-player: %s\n", text.c_str());
}

void Console::Progress(std::int64_t frame) {
  if (!show_progress_) return;
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && frame < total_ && now - last_draw_ < std::chrono::milliseconds(100)) return;
  last_draw_ = now;
  const auto filled = static_cast<int>(frame * kBarWidth / total_);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\r[%s] %lld/%lld frames", bar.c_str(), static_cast<long long>(frame),
               static_cast<long long>(total_));
  std::fflush(stderr);
  drawn_ = true;
}

void Console::ClearProgress() {
  if (!drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace player
