#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/GroupCommit.h"

namespace kt::server {
namespace {

struct Item {
  int value = 0;
  std::atomic<int> commits{0};
};

// Many writers at once: each returns only after its own write was committed, exactly once, with
// its own error and no other's, and no more batches run at once than allowed.
TEST(GroupCommitTest, EachWriterReturnsAfterItsBatchWithItsOwnError) {
  constexpr int kThreads = 16;
  constexpr int kWrites = 200;
  for (const int inFlight : {1, 3}) {
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    GroupCommit<Item> batcher(
        [&](const std::vector<GroupCommit<Item>::Pending*>& batch) {
          const int now = ++running;
          int seen = mostRunning.load();
          while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
          }
          for (auto* write : batch) {
            // Let other writers run in the middle of a commit, as a real one would.
            std::this_thread::yield();
            ++write->item->commits;
            if (write->item->value % 7 == 0)
              write->error = std::make_exception_ptr(std::runtime_error("refused"));
          }
          --running;
        },
        inFlight);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kWrites; ++i) {
          Item item;
          item.value = t * kWrites + i;
          bool refused = false;
          try {
            batcher.Write(item);
          } catch (const std::runtime_error&) {
            refused = true;
          }
          if (item.commits != 1 || refused != (item.value % 7 == 0)) ++wrong;
        }
      });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0) << "in flight " << inFlight;
    EXPECT_LE(mostRunning.load(), inFlight);
  }
}

// A committer that throws fails the writes of its batch, and the next batch still runs.
TEST(GroupCommitTest, ACommitThatThrowsFailsItsBatchOnly) {
  int calls = 0;
  GroupCommit<Item> batcher([&](const std::vector<GroupCommit<Item>::Pending*>&) {
    if (++calls == 1) throw std::runtime_error("disk full");
  });
  Item first;
  Item second;
  EXPECT_THROW(batcher.Write(first), std::runtime_error);
  EXPECT_NO_THROW(batcher.Write(second));
}

}  // namespace
}  // namespace kt::server
