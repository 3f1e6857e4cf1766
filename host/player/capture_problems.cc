#include "host/player/capture_problems.h"

#include <utility>

namespace player {

std::string WithMissingPathHint(std::string text, std::string_view reason, std::string_view hint) {
  // strerror(ENOENT), which the platform and FFmpeg put last in a reason.
  if (reason.ends_with("No such file or directory")) {
    text += " (";
    text += hint;
    text += ")";
  }
  return text;
}

void CaptureProblems::Note(std::string text, Consequence consequence) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(text));
  if (consequence == Consequence::kSourceFailed) source_failed_ = true;
}

void CaptureProblems::NoteRecordingFailure(const std::string& reason) {
  const std::lock_guard lock(mutex_);
  recording_failed_ = true;
  if (reason == last_recording_reason_) return;
  last_recording_reason_ = reason;
  pending_.push_back(WithMissingPathHint("recording failed: " + reason, reason,
                                         "make its folder first, for example with mkdir -p"));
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
  const std::lock_guard lock(mutex_);
  // A dialog whose window went away before its format was asked for leaves nothing behind
  // for a later, unrelated negotiation.
  dialog_format_.clear();
  return std::exchange(pending_, {});
}

bool CaptureProblems::source_failed() const {
  const std::lock_guard lock(mutex_);
  return source_failed_;
}

bool CaptureProblems::recording_failed() const {
  const std::lock_guard lock(mutex_);
  return recording_failed_;
}

}  // namespace player
