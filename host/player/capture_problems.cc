#include "host/player/capture_problems.h"

#include <utility>

#include "vfw/capture_drivers.h"

namespace player {
namespace {

std::string RecordingProblem(const std::string& reason) {
  std::string text = "recording failed: " + reason;
  if (reason.ends_with("No such file or directory")) {
    text += " (make its folder first, for example with mkdir -p)";
  }
  return text;
}

}  // namespace

// A reason left by an earlier run in the same process is not this run's.
CaptureProblems::CaptureProblems() : last_recording_error_(vfw::LastRecordingError()) {}

void CaptureProblems::Note(std::string text) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(text));
}

void CaptureProblems::NoteUnopenableSource(std::string text) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(text));
  source_unopenable_ = true;
}

void CaptureProblems::NoteBrokenSource(std::string text) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(text));
  source_broken_ = true;
}

void CaptureProblems::ExpectDialogFormat(std::string answer) {
  const std::lock_guard lock(mutex_);
  dialog_format_ = std::move(answer);
}

std::string CaptureProblems::TakeDialogFormat() {
  const std::lock_guard lock(mutex_);
  return std::exchange(dialog_format_, {});
}

std::vector<std::string> CaptureProblems::TakeNew() {
  std::string recording_error = vfw::LastRecordingError();
  const std::lock_guard lock(mutex_);
  // A dialog whose window went away before its format was asked for leaves nothing behind
  // for a later, unrelated negotiation.
  dialog_format_.clear();
  std::vector<std::string> taken = std::exchange(pending_, {});
  if (recording_error != last_recording_error_) {
    last_recording_error_ = recording_error;
    taken.push_back(RecordingProblem(recording_error));
    recording_failed_ = true;
  }
  return taken;
}

bool CaptureProblems::source_unopenable() const {
  const std::lock_guard lock(mutex_);
  return source_unopenable_;
}

bool CaptureProblems::source_broken() const {
  const std::lock_guard lock(mutex_);
  return source_broken_;
}

bool CaptureProblems::recording_failed() const {
  const std::lock_guard lock(mutex_);
  return recording_failed_;
}

}  // namespace player
