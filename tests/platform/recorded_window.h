// Test windows whose procedure records every message, with the thread it arrived on, and
// answers through a handler the test chooses.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "win/win_window.h"

namespace platform_test {

struct ReceivedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::thread::id thread;
};

class WindowRecorder {
 public:
  using Handler = std::function<LRESULT(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)>;

  // Without a handler every message answers DefWindowProcA's 0.
  explicit WindowRecorder(Handler handler = nullptr) : handler_(std::move(handler)) {}
  // Detaches from windows still alive, which a failed test may leave behind: their later
  // messages, WM_DESTROY at thread exit among them, must not reach a dead recorder.
  ~WindowRecorder() {
    for (const auto& received : received_) {
      if (received.message == WM_CREATE && IsWindow(received.hwnd)) {
        SetWindowLongPtrA(received.hwnd, GWLP_USERDATA, 0);
      }
    }
  }
  WindowRecorder(const WindowRecorder&) = delete;
  WindowRecorder& operator=(const WindowRecorder&) = delete;

  LRESULT Receive(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    {
      const std::lock_guard lock(mutex_);
      received_.push_back({hwnd, message, wParam, lParam, std::this_thread::get_id()});
    }
    return handler_ ? handler_(hwnd, message, wParam, lParam)
                    : DefWindowProcA(hwnd, message, wParam, lParam);
  }

  std::vector<ReceivedMessage> Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
  }

  // The messages of one kind, in arrival order.
  std::vector<ReceivedMessage> Received(UINT message) const {
    std::vector<ReceivedMessage> matching;
    for (const auto& received : Received()) {
      if (received.message == message) matching.push_back(received);
    }
    return matching;
  }

 private:
  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<ReceivedMessage> received_;
};

// A window, owned by the calling thread, whose messages go to `recorder` from WM_CREATE on.
// The recorder travels as the creation parameter, the way real procedures find their object.
HWND CreateRecordedWindow(WindowRecorder& recorder, HWND parent = 0, int width = 0, int height = 0);

// A name no window class has been registered under yet in this process.
const char* FreshClassName();

}  // namespace platform_test
