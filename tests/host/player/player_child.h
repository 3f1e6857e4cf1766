// Runs velantor-player as a child process that a test can signal while it plays, and waits for
// it with a deadline instead of hanging when it never ends.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/player/player_process.h"

namespace player::testing {

// Long enough never to expire in a working build, however loaded the machine.
inline constexpr std::chrono::seconds kGenerousDeadline{60};

// Asks `done` every 10 ms until it answers true or the deadline passes; answers the last answer.
inline bool PollUntil(const std::function<bool()>& done,
                      std::chrono::steady_clock::duration limit = kGenerousDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class PlayerChild {
 public:
  // Starts the player in `folder` with the Xtras of this build; its output goes to stdout.txt
  // and stderr.txt there.
  PlayerChild(const std::filesystem::path& folder, const std::vector<std::string>& args)
      : folder_(folder) {
    std::vector<std::string> argv = {VELANTOR_PLAYER_PATH, "--xtras", VELANTOR_XTRAS_DIR};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string out = (folder / "stdout.txt").string();
    const std::string err = (folder / "stderr.txt").string();
    const std::string dir = folder.string();
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      if (chdir(dir.c_str()) != 0) _exit(126);
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || err_fd < 0) _exit(126);
      dup2(out_fd, STDOUT_FILENO);
      dup2(err_fd, STDERR_FILENO);
      execv(raw[0], raw.data());
      _exit(127);
    }
  }
  ~PlayerChild() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      int raw = 0;
      waitpid(pid_, &raw, 0);
    }
  }
  PlayerChild(const PlayerChild&) = delete;
  PlayerChild& operator=(const PlayerChild&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }
  std::string Err() const { return Slurp(folder_ / "stderr.txt"); }
  std::string Out() const { return Slurp(folder_ / "stdout.txt"); }

  // The exit status, minus the signal for a child killed by one (so that a player that exits
  // 130 is told from one that SIGINT killed), or nothing while it still runs at the deadline.
  std::optional<int> Wait(std::chrono::steady_clock::duration limit = kGenerousDeadline) {
    PollUntil(
        [this] {
          int raw = 0;
          if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
          status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
          return true;
        },
        limit);
    return status_;
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace player::testing
