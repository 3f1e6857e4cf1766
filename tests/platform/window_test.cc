#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/platform/recorded_window.h"
#include "tests/platform/task_thread.h"
#include "win/platform_control.h"
#include "win/win_memory.h"
#include "win/win_window.h"

namespace platform_test {
namespace {

bool Contains(const std::vector<ReceivedMessage>& messages, UINT message) {
  for (const auto& received : messages) {
    if (received.message == message) return true;
  }
  return false;
}

TEST(RegisterClassTest, RefusesIncompleteOrDuplicateClasses) {
  const char* name = FreshClassName();
  const WNDCLASSA complete{0, &DefWindowProcA, name};
  ASSERT_NE(RegisterClassA(&complete), 0);

  const WNDCLASSA no_name{0, &DefWindowProcA, nullptr};
  const WNDCLASSA no_procedure{0, nullptr, FreshClassName()};
  EXPECT_EQ(RegisterClassA(nullptr), 0);
  EXPECT_EQ(RegisterClassA(&no_name), 0);
  EXPECT_EQ(RegisterClassA(&no_procedure), 0);
  EXPECT_EQ(RegisterClassA(&complete), 0) << "a name registers once";
}

TEST(RegisterClassTest, DistinctClassesGetDistinctAtoms) {
  const WNDCLASSA first{0, &DefWindowProcA, FreshClassName()};
  const WNDCLASSA second{0, &DefWindowProcA, FreshClassName()};
  const WORD first_atom = RegisterClassA(&first);
  const WORD second_atom = RegisterClassA(&second);
  EXPECT_NE(first_atom, 0);
  EXPECT_NE(second_atom, 0);
  EXPECT_NE(first_atom, second_atom);
}

TEST(CreateWindowTest, RefusesUnknownClassesAndParentsThatAreNoWindows) {
  const char* plain = FreshClassName();
  const WNDCLASSA plain_class{0, &DefWindowProcA, plain};
  ASSERT_NE(RegisterClassA(&plain_class), 0);

  const HWND window = CreateWindowExA(0, plain, "", 0, 0, 0, 10, 10, 0, nullptr);
  ASSERT_NE(window, 0u);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, 0u);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(block, 0u);
  const HWND destroyed = CreateWindowExA(0, plain, "", 0, 0, 0, 10, 10, 0, nullptr);
  ASSERT_TRUE(DestroyWindow(destroyed));

  struct Case {
    const char* what;
    const char* class_name;
    HWND parent;
  };
  const Case cases[] = {
      {"unregistered class", "VelantorTestNeverRegistered", 0},
      {"null class name", nullptr, 0},
      {"parent is a device context", plain, dc},
      {"parent is a global block", plain, block},
      {"parent was destroyed", plain, destroyed},
      {"parent was never issued", plain, 0xFFFFFFF0u},
      {"child without a parent", plain, 0},
  };
  const std::uint32_t windows_before = VelLiveWindowCount();
  for (const Case& c : cases) {
    EXPECT_EQ(CreateWindowExA(0, c.class_name, "", WS_CHILD, 0, 0, 5, 5, c.parent, nullptr), 0u)
        << c.what;
  }
  EXPECT_EQ(VelLiveWindowCount(), windows_before);

  EXPECT_EQ(GlobalFree(block), 0u);
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(CreateWindowTest, SendsCreateParameterBeforeReturning) {
  WindowRecorder recorder;
  const std::uint32_t windows_before = VelLiveWindowCount();
  const HWND window = CreateRecordedWindow(recorder, 0, 320, 240);
  ASSERT_NE(window, 0u);

  const auto created = recorder.Received(WM_CREATE);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].hwnd, window);
  EXPECT_EQ(created[0].lParam, reinterpret_cast<LPARAM>(&recorder));
  EXPECT_EQ(created[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(VelLiveWindowCount(), windows_before + 1);

  RECT client{-1, -1, -1, -1};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 240);
  EXPECT_FALSE(GetClientRect(window, nullptr));

  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(VelLiveWindowCount(), windows_before);
}

TEST(CreateWindowTest, NegativeSizeGivesEmptyClientRect) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder, 0, -5, -7);
  ASSERT_NE(window, 0u);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 0);
  EXPECT_EQ(client.bottom, 0);
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(CreateWindowTest, WindowRefusedInCreateIsDestroyed) {
  WindowRecorder recorder(
      [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_CREATE ? -1 : 0; });
  const std::uint32_t windows_before = VelLiveWindowCount();
  EXPECT_EQ(CreateRecordedWindow(recorder), 0u);

  const auto received = recorder.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, WM_CREATE);
  EXPECT_EQ(received[1].message, WM_DESTROY);
  EXPECT_FALSE(IsWindow(received[0].hwnd));
  EXPECT_EQ(VelLiveWindowCount(), windows_before);
}

TEST(CreateWindowTest, ChildOfAnotherThreadsWindowIsRefused) {
  WindowRecorder foreign_recorder;
  TaskThread owner;
  const HWND foreign = owner.Run([&] { return CreateRecordedWindow(foreign_recorder); }).get();
  ASSERT_NE(foreign, 0u);

  WindowRecorder child_recorder;
  EXPECT_EQ(CreateRecordedWindow(child_recorder, foreign), 0u);
  EXPECT_TRUE(child_recorder.Received().empty());

  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(foreign); }).get());
}

// Destroys a tree of parent, two children and a grandchild, noting at each WM_DESTROY which
// of the others were still windows.
TEST(DestroyWindowTest, DestroysChildrenFirstEachWithDestroyMessage) {
  struct Destroyed {
    HWND hwnd;
    bool parent_alive;
    bool any_child_alive;
  };
  std::vector<Destroyed> order;
  HWND parent = 0;
  std::vector<HWND> children;
  auto note = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message != WM_DESTROY) return 0;
    bool any_child_alive = false;
    for (const HWND child : children) {
      if (GetParent(child) == hwnd && IsWindow(child)) any_child_alive = true;
    }
    order.push_back({hwnd, IsWindow(GetParent(hwnd)) != FALSE, any_child_alive});
    EXPECT_TRUE(IsWindow(hwnd)) << "a window is alive during its WM_DESTROY";
    return 0;
  };
  WindowRecorder recorder(note);
  const std::uint32_t windows_before = VelLiveWindowCount();
  parent = CreateRecordedWindow(recorder);
  ASSERT_NE(parent, 0u);
  const HWND first = CreateRecordedWindow(recorder, parent);
  const HWND second = CreateRecordedWindow(recorder, parent);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  const HWND grandchild = CreateRecordedWindow(recorder, first);
  ASSERT_NE(grandchild, 0u);
  children = {first, second, grandchild};
  EXPECT_EQ(GetParent(first), parent);
  EXPECT_EQ(GetParent(grandchild), first);
  EXPECT_EQ(GetParent(parent), 0u);

  ASSERT_TRUE(DestroyWindow(parent));

  ASSERT_EQ(order.size(), 4u);
  for (const Destroyed& destroyed : order) {
    EXPECT_FALSE(destroyed.any_child_alive) << "window " << destroyed.hwnd;
    if (destroyed.hwnd != parent) {
      EXPECT_TRUE(destroyed.parent_alive) << destroyed.hwnd;
    }
  }
  EXPECT_EQ(order.back().hwnd, parent);
  for (const HWND hwnd : {parent, first, second, grandchild}) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(VelLiveWindowCount(), windows_before);
  EXPECT_FALSE(DestroyWindow(parent)) << "a dead window cannot be destroyed again";
}

TEST(DestroyWindowTest, ChildDestroyedAloneLeavesParentAndIsNotDestroyedTwice) {
  WindowRecorder recorder;
  const HWND parent = CreateRecordedWindow(recorder);
  const HWND child = CreateRecordedWindow(recorder, parent);
  ASSERT_NE(child, 0u);

  ASSERT_TRUE(DestroyWindow(child));
  EXPECT_TRUE(IsWindow(parent));
  ASSERT_TRUE(DestroyWindow(parent));

  const auto destroyed = recorder.Received(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].hwnd, child);
  EXPECT_EQ(destroyed[1].hwnd, parent);
}

TEST(DestroyWindowTest, OnlyTheOwningThreadMayDestroy) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  TaskThread other;
  EXPECT_FALSE(other.Run([&] { return DestroyWindow(window); }).get());
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(Contains(recorder.Received(), WM_DESTROY));
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(DestroyWindowTest, DestroyingAgainFromWithinDestroyMessageIsRefused) {
  BOOL nested = TRUE;
  WindowRecorder recorder([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_DESTROY) nested = DestroyWindow(hwnd);
    return 0;
  });
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(nested);
  EXPECT_EQ(recorder.Received(WM_DESTROY).size(), 1u);
}

TEST(DestroyWindowTest, DeadHandleAnswersAsNoWindow) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder, 0, 10, 10);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(DestroyWindow(window));
  const auto received_before = recorder.Received().size();

  RECT client{1, 2, 3, 4};
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetParent(window), 0u);
  EXPECT_FALSE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 3) << "a failed GetClientRect writes nothing";
  EXPECT_EQ(GetDC(window), 0u);
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 5), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
  EXPECT_EQ(SendMessageA(window, WM_USER, 1, 2), 0);
  EXPECT_EQ(recorder.Received().size(), received_before) << "the procedure is not called";

  WindowRecorder successor_recorder;
  const HWND successor = CreateRecordedWindow(successor_recorder);
  EXPECT_NE(successor, window) << "a dead handle is not issued again straight away";
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(DestroyWindow(successor));
}

TEST(DeviceContextTest, HandlesAreTypedAndTiedToTheirWindow) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder);
  const HWND other = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  ASSERT_NE(other, 0u);
  const std::uint32_t contexts_before = VelLiveDeviceContextCount();

  const HDC first = GetDC(window);
  const HDC second = GetDC(window);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_NE(first, window);
  EXPECT_EQ(VelLiveDeviceContextCount(), contexts_before + 2);

  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(GetDC(first), 0u) << "a device context is not a window";
  EXPECT_EQ(WindowFromDC(first), window);
  EXPECT_EQ(WindowFromDC(window), 0u) << "a window is not a device context";
  EXPECT_EQ(GlobalSize(first), 0u) << "a device context is not a global block";
  EXPECT_EQ(SendMessageA(first, WM_USER, 0, 0), 0);

  EXPECT_EQ(ReleaseDC(other, first), 0) << "released only with its own window";
  EXPECT_EQ(ReleaseDC(window, window), 0);
  EXPECT_EQ(ReleaseDC(window, first), 1);
  EXPECT_EQ(ReleaseDC(window, first), 0);
  EXPECT_EQ(WindowFromDC(first), 0u);
  EXPECT_EQ(WindowFromDC(second), window);
  EXPECT_EQ(VelLiveDeviceContextCount(), contexts_before + 1);

  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(WindowFromDC(second), 0u) << "a window's device contexts die with it";
  EXPECT_EQ(ReleaseDC(window, second), 0);
  EXPECT_EQ(VelLiveDeviceContextCount(), contexts_before);
  EXPECT_TRUE(DestroyWindow(other));
}

TEST(DeviceContextTest, ChildContextsDieWithTheParent) {
  WindowRecorder recorder;
  const HWND parent = CreateRecordedWindow(recorder);
  const HWND child = CreateRecordedWindow(recorder, parent);
  ASSERT_NE(child, 0u);
  const std::uint32_t contexts_before = VelLiveDeviceContextCount();
  const HDC child_dc = GetDC(child);
  ASSERT_NE(child_dc, 0u);

  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(WindowFromDC(child_dc), 0u);
  EXPECT_EQ(VelLiveDeviceContextCount(), contexts_before);
}

TEST(WindowUserDataTest, KeepsOneValuePerWindowAndAnswersThePreviousOne) {
  const char* plain = FreshClassName();
  const WNDCLASSA plain_class{0, &DefWindowProcA, plain};
  ASSERT_NE(RegisterClassA(&plain_class), 0);
  const HWND first = CreateWindowExA(0, plain, "", 0, 0, 0, 1, 1, 0, nullptr);
  const HWND second = CreateWindowExA(0, plain, "", 0, 0, 0, 1, 1, 0, nullptr);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);

  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_USERDATA), 0) << "starts at 0";
  EXPECT_EQ(SetWindowLongPtrA(first, GWLP_USERDATA, -7), 0);
  EXPECT_EQ(SetWindowLongPtrA(first, GWLP_USERDATA, 42), -7);
  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_USERDATA), 42);
  EXPECT_EQ(GetWindowLongPtrA(second, GWLP_USERDATA), 0);

  EXPECT_EQ(SetWindowLongPtrA(first, 0, 99), 0) << "only GWLP_USERDATA is kept";
  EXPECT_EQ(GetWindowLongPtrA(first, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_USERDATA), 42);

  TaskThread other;
  EXPECT_EQ(other.Run([&] { return GetWindowLongPtrA(first, GWLP_USERDATA); }).get(), 42)
      << "any thread may read it";

  EXPECT_TRUE(DestroyWindow(first));
  EXPECT_TRUE(DestroyWindow(second));
}

TEST(SendMessageTest, OwnerThreadCallsTheProcedureDirectlyAndReentrantly) {
  int depth = 0;
  int deepest = 0;
  WindowRecorder recorder([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != WM_USER) return 0;
    ++depth;
    deepest = std::max(deepest, depth);
    // Counts down through nested sends to the same window.
    const LRESULT answer =
        wParam == 0 ? 100
                    : SendMessageA(hwnd, WM_USER, wParam - 1, 0) + static_cast<LRESULT>(wParam);
    --depth;
    return answer;
  });
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);

  EXPECT_EQ(SendMessageA(window, WM_USER, 3, 0), 100 + 3 + 2 + 1);
  EXPECT_EQ(deepest, 4);
  for (const auto& received : recorder.Received(WM_USER)) {
    EXPECT_EQ(received.thread, std::this_thread::get_id());
  }
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(SendMessageTest, HandlesThatNameNoWindowAnswerZero) {
  EXPECT_EQ(SendMessageA(0, WM_USER, 1, 2), 0);
  EXPECT_EQ(SendMessageA(0xFFFFFFF0u, WM_USER, 1, 2), 0);
  EXPECT_EQ(DefWindowProcA(0, WM_USER, 1, 2), 0);
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) << "there are no posted messages";
  EXPECT_FALSE(PeekMessageA(nullptr, 0, 0, 0, PM_REMOVE));
}

TEST(ThreadExitTest, ExitingThreadDestroysItsWindowsOnItself) {
  WindowRecorder recorder;
  TaskThread owner;
  const std::uint32_t windows_before = VelLiveWindowCount();
  const std::uint32_t contexts_before = VelLiveDeviceContextCount();
  const auto [parent, child, dc] = owner
                                       .Run([&] {
                                         const HWND parent = CreateRecordedWindow(recorder);
                                         const HWND child = CreateRecordedWindow(recorder, parent);
                                         return std::tuple(parent, child, GetDC(child));
                                       })
                                       .get();
  ASSERT_NE(parent, 0u);
  ASSERT_NE(child, 0u);
  ASSERT_NE(dc, 0u);
  const std::thread::id owner_id = owner.id();

  owner.Stop();

  const auto destroyed = recorder.Received(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].hwnd, child);
  EXPECT_EQ(destroyed[1].hwnd, parent);
  for (const auto& received : destroyed) EXPECT_EQ(received.thread, owner_id);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(WindowFromDC(dc), 0u);
  EXPECT_EQ(VelLiveWindowCount(), windows_before);
  EXPECT_EQ(VelLiveDeviceContextCount(), contexts_before);
}

}  // namespace
}  // namespace platform_test
