// What went wrong with the capture sources and recordings of a run, in words a movie author
// can act on. Driver wrappers, dialog answers and the platform's capture-problem listener note
// problems on whichever thread meets them; the player prints the new ones after each Xtra call,
// so each shows once, right after the alert it explains.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// `text`, followed by " (hint)" when `reason` says that a file or folder it names does not
// exist: the one place that recognises the system's words for it.
std::string WithMissingPathHint(std::string text, std::string_view reason, std::string_view hint);

class CaptureProblems {
 public:
  // What a problem does to the run besides being printed.
  enum class Consequence {
    kNone,
    // A source named on the command line that could not be opened at all, or a driver that
    // broke while it streamed: the movie cannot show what its author asked for, so the player
    // ends it and the run fails.
    kSourceFailed,
  };

  // Any thread.
  void Note(std::string text, Consequence consequence = Consequence::kNone);
  // A recording that could not write its file, for `reason` (which names the file). The same
  // reason twice in a row counts once, as a script retrying the same file learns nothing new.
  // Any thread.
  void NoteRecordingFailure(const std::string& reason);

  // A format the format dialog was answered with, for the driver's answer to it to name.
  void ExpectDialogFormat(std::string answer);
  // The answer ExpectDialogFormat left, once; empty when none waits.
  std::string TakeDialogFormat();

  // The problems noted since the last call, oldest first. Host thread.
  std::vector<std::string> TakeNew();

  bool source_failed() const;
  bool recording_failed() const;

 private:
  mutable std::mutex mutex_;
  // Guarded by mutex_.
  std::vector<std::string> pending_;
  std::string dialog_format_;
  bool source_failed_ = false;
  bool recording_failed_ = false;
  std::string last_recording_reason_;
};

using SharedCaptureProblems = std::shared_ptr<CaptureProblems>;

}  // namespace player
