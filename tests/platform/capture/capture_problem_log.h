// The capture problems told while it lives: installs itself as the capture-problem listener and
// puts none back when it goes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vfw/capture_drivers.h"

namespace capture_test {

inline constexpr auto kDriverProblem = vfw::CaptureProblem::Kind::kDriver;
inline constexpr auto kRecordingProblem = vfw::CaptureProblem::Kind::kRecording;

class CaptureProblemLog {
 public:
  CaptureProblemLog() {
    vfw::SetCaptureProblemListener([this](const vfw::CaptureProblem& problem) {
      const std::lock_guard lock(mutex_);
      told_.push_back(problem);
    });
  }
  ~CaptureProblemLog() { vfw::SetCaptureProblemListener(nullptr); }
  CaptureProblemLog(const CaptureProblemLog&) = delete;
  CaptureProblemLog& operator=(const CaptureProblemLog&) = delete;

  // The reasons of the problems of `kind` told so far, oldest first.
  std::vector<std::string> Reasons(vfw::CaptureProblem::Kind kind) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> reasons;
    for (const vfw::CaptureProblem& problem : told_) {
      if (problem.kind == kind) reasons.push_back(problem.reason);
    }
    return reasons;
  }
  // The latest reason of `kind`, empty when none was told.
  std::string Latest(vfw::CaptureProblem::Kind kind) const {
    const std::vector<std::string> reasons = Reasons(kind);
    return reasons.empty() ? std::string() : reasons.back();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<vfw::CaptureProblem> told_;
};

}  // namespace capture_test
