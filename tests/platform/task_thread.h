// A thread that runs the tasks given to it, one after another, and does nothing else: in
// particular it handles messages sent to its windows only when a task asks it to. Tests use it
// to own windows and to send from.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform_test {

// Long enough never to expire in a working build, however loaded the machine.
inline constexpr std::chrono::seconds kGenerousTimeout{30};

class TaskThread {
 public:
  TaskThread() {
    std::promise<void> exited;
    exited_ = exited.get_future();
    thread_ = std::thread([this, exited = std::move(exited)]() mutable {
      // Ready only once thread-local teardown, which retires the thread's windows, is over.
      exited.set_value_at_thread_exit();
      Loop();
    });
  }
  ~TaskThread() { Stop(); }
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  template <class F>
  std::future<std::invoke_result_t<F>> Run(F task) {
    auto packaged =
        std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(task));
    auto result = packaged->get_future();
    {
      const std::lock_guard lock(mutex_);
      tasks_.emplace_back([packaged] { (*packaged)(); });
    }
    wake_.notify_one();
    return result;
  }

  // Lets the thread exit once its tasks are done and waits for it to be gone. A thread stuck
  // in a task cannot be joined, so rather than hang the test program this aborts it.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (exited_.wait_for(kGenerousTimeout) != std::future_status::ready) {
      std::fputs("a test thread is stuck; aborting\n", stderr);
      std::abort();
    }
    thread_.join();
  }

  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::future<void> exited_;
  std::thread thread_;
};

// Whether the future became ready within the generous timeout.
template <class Future>
bool ReadyInTime(const Future& future) {
  return future.wait_for(kGenerousTimeout) == std::future_status::ready;
}

}  // namespace platform_test
