// Work items done on several threads and taken in their own order on the
// calling thread, with a bounded number of results waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace scriptfold {

// Gives nothing; runs `produce(k)` for every k below `count` on `threads`
// threads and hands each result to `consume(k, result)` on the calling
// thread, for k = 0, 1, ... in that order. Work never runs more than
// `window` items ahead of the item consumed next, so at most that many
// results wait at once. With one thread (or one item) everything runs on
// the calling thread.
template <typename Result, typename Produce, typename Consume>
void RunInOrder(std::size_t count, unsigned threads, std::size_t window, Produce produce, Consume consume) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t k = 0; k < count; ++k) consume(k, produce(k));
    return;
  }
  if (window < threads) window = threads;
  std::mutex mutex;
  std::condition_variable ready;  // a result arrived
  std::condition_variable room;   // an item was consumed
  std::vector<std::optional<Result>> slots(window);  // item k waits in slot k % window
  std::size_t claimed = 0;   // items handed to a thread so far
  std::size_t consumed = 0;  // items taken so far
  const auto work = [&] {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        room.wait(lock, [&] { return claimed >= count || claimed < consumed + window; });
        if (claimed >= count) return;
        k = claimed++;
      }
      Result result = produce(k);
      {
        std::lock_guard<std::mutex> lock(mutex);
        slots[k % window].emplace(std::move(result));
      }
      ready.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::size_t k = 0; k < count; ++k) {
    std::optional<Result> result;
    {
      std::unique_lock<std::mutex> lock(mutex);
      ready.wait(lock, [&] { return slots[k % window].has_value(); });
      result.swap(slots[k % window]);
      ++consumed;
    }
    room.notify_all();
    consume(k, std::move(*result));
  }
  for (std::thread& thread : pool) thread.join();
}

}  // namespace scriptfold
