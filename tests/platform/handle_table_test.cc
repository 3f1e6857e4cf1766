#include "handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <memory>
#include <set>
#include <vector>

namespace winsys {
namespace {

std::shared_ptr<void> Object(int value) { return std::make_shared<int>(value); }

TEST(HandleTableTest, IssuesDistinctNonZeroHandlesForTheirObjects) {
  HandleTable table;
  const auto window = Object(1);
  const auto block = Object(2);
  const std::uint32_t window_handle = table.Add(HandleKind::kWindow, window);
  const std::uint32_t block_handle = table.Add(HandleKind::kGlobalMemory, block);
  EXPECT_NE(window_handle, 0u);
  EXPECT_NE(block_handle, 0u);
  EXPECT_NE(window_handle, block_handle);
  EXPECT_EQ(table.Find(window_handle, HandleKind::kWindow), window);
  EXPECT_EQ(table.Find(block_handle, HandleKind::kGlobalMemory), block);
  EXPECT_EQ(table.Find(0, HandleKind::kWindow), nullptr);
}

TEST(HandleTableTest, HandleNamesItsObjectOnlyAsItsOwnKind) {
  HandleTable table;
  const std::uint32_t dc = table.Add(HandleKind::kDeviceContext, Object(1));
  EXPECT_EQ(table.Find(dc, HandleKind::kWindow), nullptr);
  EXPECT_EQ(table.Find(dc, HandleKind::kGlobalMemory), nullptr);
  EXPECT_EQ(table.Remove(dc, HandleKind::kWindow), nullptr);
  EXPECT_NE(table.Find(dc, HandleKind::kDeviceContext), nullptr)
      << "a wrong-kind remove is a no-op";
}

TEST(HandleTableTest, RemovedHandleIsDeadAndGivesItsObjectBack) {
  HandleTable table;
  const auto object = Object(7);
  const std::uint32_t handle = table.Add(HandleKind::kWindow, object);
  EXPECT_EQ(table.Remove(handle, HandleKind::kWindow), object);
  EXPECT_EQ(table.Find(handle, HandleKind::kWindow), nullptr);
  EXPECT_EQ(table.Remove(handle, HandleKind::kWindow), nullptr);
  EXPECT_EQ(object.use_count(), 1) << "the table let go of it";
}

TEST(HandleTableTest, FreedHandleIsNotIssuedAgainSoon) {
  HandleTable table;
  std::set<std::uint32_t> issued;
  constexpr int kCycles = 100000;
  for (int i = 0; i < kCycles; ++i) {
    const std::uint32_t handle = table.Add(HandleKind::kGlobalMemory, Object(i));
    ASSERT_TRUE(issued.insert(handle).second) << "handle " << handle << " came back at " << i;
    ASSERT_NE(table.Remove(handle, HandleKind::kGlobalMemory), nullptr);
  }
}

TEST(HandleTableTest, CounterWrapsPastZero) {
  HandleTable table(0xFFFFFFFDu);
  const auto kept = table.Add(HandleKind::kWindow, Object(1));
  EXPECT_EQ(kept, 0xFFFFFFFEu);
  EXPECT_EQ(table.Add(HandleKind::kWindow, Object(2)), 0xFFFFFFFFu);
  EXPECT_EQ(table.Add(HandleKind::kWindow, Object(3)), 1u) << "0 is never issued";
  EXPECT_NE(table.Find(kept, HandleKind::kWindow), nullptr);
}

TEST(HandleTableTest, CountsLiveHandlesPerKind) {
  HandleTable table;
  const std::uint32_t w1 = table.Add(HandleKind::kWindow, Object(1));
  table.Add(HandleKind::kWindow, Object(2));
  table.Add(HandleKind::kDeviceContext, Object(3));
  EXPECT_EQ(table.Count(HandleKind::kWindow), 2u);
  EXPECT_EQ(table.Count(HandleKind::kDeviceContext), 1u);
  EXPECT_EQ(table.Count(HandleKind::kGlobalMemory), 0u);
  table.Remove(w1, HandleKind::kWindow);
  table.Remove(w1, HandleKind::kWindow);
  EXPECT_EQ(table.Count(HandleKind::kWindow), 1u) << "a failed remove counts nothing";
}

TEST(HandleTableTest, ConcurrentUseIssuesEachHandleOnce) {
  HandleTable table;
  constexpr int kThreads = 4;
  constexpr int kHandlesEach = 2000;
  std::vector<std::future<std::vector<std::uint32_t>>> issued;
  for (int t = 0; t < kThreads; ++t) {
    issued.push_back(std::async(std::launch::async, [&table] {
      std::vector<std::uint32_t> kept;
      for (int i = 0; i < kHandlesEach; ++i) {
        const std::uint32_t handle = table.Add(HandleKind::kGlobalMemory, Object(i));
        // Every other handle is freed at once, so adds and removes interleave.
        if (i % 2 == 0) {
          table.Remove(handle, HandleKind::kGlobalMemory);
        } else {
          kept.push_back(handle);
        }
      }
      return kept;
    }));
  }
  std::set<std::uint32_t> all;
  for (auto& kept : issued) {
    for (const std::uint32_t handle : kept.get()) {
      EXPECT_TRUE(all.insert(handle).second) << handle;
      EXPECT_NE(table.Find(handle, HandleKind::kGlobalMemory), nullptr);
    }
  }
  EXPECT_EQ(table.Count(HandleKind::kGlobalMemory), all.size());
}

}  // namespace
}  // namespace winsys
