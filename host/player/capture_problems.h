// What went wrong with the capture sources and recordings of a run, in words a movie author
// can act on. Driver wrappers and dialog answers note problems on whichever thread meets them;
// the player prints the new ones after each Xtra call, so each shows once, right after the
// alert it explains.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace player {

class CaptureProblems {
 public:
  CaptureProblems();

  // Any thread.
  void Note(std::string text);
  // A source named on the command line that could not be opened at all: the movie cannot
  // show what its author asked for, so the player ends it with a failure.
  void NoteUnopenableSource(std::string text);
  // A driver that broke while it streamed: the movie cannot go on showing its source, so the
  // player ends it with a failure too.
  void NoteBrokenSource(std::string text);

  // A format the format dialog was answered with, for the driver's answer to it to name.
  void ExpectDialogFormat(std::string answer);
  // The answer ExpectDialogFormat left, once; empty when none waits.
  std::string TakeDialogFormat();

  // The problems noted since the last call, oldest first, and the reason of a recording that
  // failed since then (the platform keeps only the latest; the same reason twice in a row
  // counts once). Host thread.
  std::vector<std::string> TakeNew();

  bool source_unopenable() const;
  bool source_broken() const;
  bool recording_failed() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> pending_;
  std::string dialog_format_;
  bool source_unopenable_ = false;
  bool source_broken_ = false;
  bool recording_failed_ = false;
  std::string last_recording_error_;
};

using SharedCaptureProblems = std::shared_ptr<CaptureProblems>;

}  // namespace player
