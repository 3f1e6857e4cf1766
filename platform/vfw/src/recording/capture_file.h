// The capture file a window records into, and the files of its takes. The first recording
// after the file is named writes the named path itself, creating or replacing it; a recording
// that starts again without the file being named anew (after a stop, a dialog, or a driver
// that ended the capture) keeps the earlier takes and writes the next free numbered name beside
// them: "take1.avi", then "take1-2.avi", "take1-3.avi", ... Private to the platform library;
// any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "recording/avi_writer.h"

namespace vfwsys::recording {

// `path` with "-n" put before its extension: "dir/take1.avi", 2 -> "dir/take1-2.avi".
std::string NumberedTakeName(const std::string& path, int number);

// Whether a regular file can be written at `path`, changing nothing there: a file that is not
// there yet is created to find out and removed again. False, with *error, when it cannot.
bool CanWriteFile(const std::string& path, std::string* error);

class CaptureFile {
 public:
  explicit CaptureFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // The name the next take would be written to, for checking it before a recording starts.
  std::string NextTakeName() const;
  // Creates the next take's file and writes its header. Null, with *error, when it cannot.
  std::unique_ptr<AviWriter> OpenNextTake(const AviSettings& settings, std::string* error);

 private:
  const std::string path_;
  mutable std::mutex mutex_;
  // Guarded by mutex_: the takes written so far.
  int takes_ = 0;
};

}  // namespace vfwsys::recording
