// A function the host sets, from any thread, for the platform to call on any thread. Private to
// the platform library.
#pragma once

#include <mutex>
#include <utility>

namespace vfwsys {

template <class Function>
class HostCallback {
 public:
  // The function it replaces is released after the lock, in case its release calls back in.
  void Set(Function function) {
    {
      const std::lock_guard lock(mutex_);
      function_.swap(function);
    }
  }
  // A copy, to call outside the lock, so that a function replaced meanwhile finishes its call.
  Function Get() const {
    const std::lock_guard lock(mutex_);
    return function_;
  }

 private:
  mutable std::mutex mutex_;
  // Guarded by mutex_.
  Function function_;
};

}  // namespace vfwsys
