#include "scriptfold/driver/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace scriptfold {
namespace {

TEST(RunInOrder, TakesEveryResultInItsOwnOrder) {
  for (unsigned threads : {1u, 2u, 5u}) {
    std::vector<std::size_t> order;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::mutex seenMutex;
    std::set<std::thread::id> producers;
    RunInOrder<std::string>(
        200, threads, 2 * threads,
        [&](std::size_t k) {
          const int now = ++running;
          {
            std::lock_guard<std::mutex> lock(seenMutex);
            producers.insert(std::this_thread::get_id());
          }
          for (int seen = mostRunning; now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
          }
          // Later items finish first now and then.
          if (k % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
          --running;
          return std::to_string(k);
        },
        [&](std::size_t k, std::string&& result) {
          EXPECT_EQ(result, std::to_string(k));
          order.push_back(k);
        });
    ASSERT_EQ(order.size(), 200u) << threads;
    for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(order[k], k);
    EXPECT_LE(mostRunning.load(), static_cast<int>(threads));
    // The calling thread is one of them: it starts only threads - 1 more.
    EXPECT_LE(producers.size(), threads);
  }
}

TEST(RunInOrder, NeverRunsMoreThanTheWindowAhead) {
  std::atomic<std::size_t> taken{0};
  std::atomic<bool> tooFar{false};
  RunInOrder<std::size_t>(
      100, 4, 6,
      [&](std::size_t k) {
        // The item being consumed has left its slot but is not yet counted.
        if (k > taken + 6) tooFar = true;
        return k;
      },
      [&](std::size_t, std::size_t&&) { ++taken; });
  EXPECT_FALSE(tooFar);
  EXPECT_EQ(taken, 100u);
}

// Running out of memory on a worker thread must reach the caller (which
// reports it) instead of ending the program; the items before it are
// taken, the threads are joined.
TEST(RunInOrder, PassesAnExceptionOnInItsItemsTurn) {
  for (unsigned threads : {1u, 3u}) {
    std::vector<std::size_t> taken;
    EXPECT_THROW(RunInOrder<std::size_t>(
                     50, threads, 4,
                     [](std::size_t k) {
                       if (k == 20) throw std::bad_alloc();
                       return k;
                     },
                     [&](std::size_t k, std::size_t&&) { taken.push_back(k); }),
                 std::bad_alloc)
        << threads;
    EXPECT_EQ(taken.size(), 20u) << threads;
  }
  EXPECT_THROW(RunInOrder<int>(
                   50, 3, 4, [](std::size_t) { return 1; },
                   [](std::size_t k, int&&) {
                     if (k == 5) throw std::runtime_error("consume");
                   }),
               std::runtime_error);
}

}  // namespace
}  // namespace scriptfold
