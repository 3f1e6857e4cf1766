// Runs the velantor-player program in a folder of its own and collects what it printed and
// how it exited.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace player::testing {

struct PlayerRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A fresh folder for one test, removed afterwards.
class PlayerFolder {
 public:
  PlayerFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("velantor-player-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~PlayerFolder() { std::filesystem::remove_all(root_); }
  PlayerFolder(const PlayerFolder&) = delete;
  PlayerFolder& operator=(const PlayerFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  // Runs another copy of the program from now on (the build's own by default).
  void UsePlayer(std::filesystem::path program) { program_ = std::move(program); }

  // Runs the player in the folder with the Xtras of this build; `env` goes before the command.
  PlayerRun Run(const std::vector<std::string>& args, const std::string& env = "") const {
    std::string command = "cd " + Quoted(root_.string()) + " && " + env + " " +
                          Quoted(program_.string()) + " --xtras " + Quoted(VELANTOR_XTRAS_DIR);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    PlayerRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = Slurp(root_ / "stdout.txt");
    run.err = Slurp(root_ / "stderr.txt");
    return run;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path program_ = VELANTOR_PLAYER_PATH;
};

}  // namespace player::testing
