// A gate that a test driver's ReadFrame stops at: the driver tells the test when its read has
// begun and stays inside it until the test opens the gate. Tests use it for drivers stuck in a
// read, and open it before they end so that the capture thread then ends cleanly.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "tests/platform/task_thread.h"

namespace capture_test {

class ReadGate {
 public:
  // Capture thread: counts a read as begun and waits until the gate opens.
  void Pass() {
    std::unique_lock lock(mutex_);
    ++reads_begun_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  // Whether a read has begun within a generous time.
  bool AwaitReadBegun() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, platform_test::kGenerousTimeout,
                             [&] { return reads_begun_ > 0; });
  }
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_.
  int reads_begun_ = 0;
  bool open_ = false;
};

}  // namespace capture_test
