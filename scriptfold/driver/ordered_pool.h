// Work items done on several threads and taken in their own order on the
// calling thread, with a bounded number of results waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace scriptfold {

// Gives nothing; runs `produce(k)` for every k below `count` on `threads`
// threads and hands each result to `consume(k, result)` on the calling
// thread, for k = 0, 1, ... in that order. The calling thread is one of the
// `threads`: while the result it takes next is not there yet, it produces
// an item itself instead of sleeping, so that no more threads want a core
// than there are producing. Work never runs more than `window` items ahead
// of the item consumed next, so at most that many results wait at once.
// With one thread (or one item) everything runs on the calling thread. An
// exception thrown by `produce(k)` is thrown again on the calling thread
// when item k's turn comes, as one thrown by `consume`: the threads are
// stopped and joined first.
template <typename Result, typename Produce, typename Consume>
void RunInOrder(std::size_t count, unsigned threads, std::size_t window, Produce produce, Consume consume) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t k = 0; k < count; ++k) consume(k, produce(k));
    return;
  }
  if (window < threads) window = threads;
  std::mutex mutex;
  std::condition_variable ready;  // the result the calling thread waits for arrived
  std::condition_variable room;   // an item was consumed, or the work stops
  std::vector<std::optional<Result>> slots(window);  // item k waits in slot k % window
  std::vector<std::exception_ptr> errors(window);    // or what producing it threw
  std::size_t claimed = 0;   // items handed to a thread so far
  std::size_t consumed = 0;  // items taken so far
  std::size_t idle = 0;      // workers waiting for room
  bool callerWaits = false;  // the calling thread sleeps until item `consumed` is there
  bool stop = false;
  // Gives true and the next item in `k` when the window has room for it (the lock held).
  const auto claim = [&](std::size_t& k) {
    if (stop || claimed >= count || claimed >= consumed + window) return false;
    k = claimed++;
    return true;
  };
  // Gives true when the calling thread waits for item `k`, which it produced (the lock not held).
  const auto run = [&](std::size_t k) {
    std::optional<Result> result;
    std::exception_ptr error;
    try {
      result.emplace(produce(k));
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex);
    slots[k % window] = std::move(result);
    errors[k % window] = error;
    return callerWaits && k == consumed;
  };
  const auto work = [&] {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        while (!claim(k)) {
          if (stop || claimed >= count) return;
          ++idle;
          room.wait(lock);
          --idle;
        }
      }
      if (run(k)) ready.notify_one();
    }
  };
  // Leaving by return or by an exception stops the threads and waits for them.
  struct Pool {
    std::vector<std::thread> threads;
    std::mutex& mutex;
    bool& stop;
    std::condition_variable& room;
    ~Pool() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
      }
      room.notify_all();
      for (std::thread& thread : threads) thread.join();
    }
  } pool{{}, mutex, stop, room};
  pool.threads.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) pool.threads.emplace_back(work);
  for (std::size_t k = 0; k < count; ++k) {
    std::optional<Result> result;
    std::exception_ptr error;
    bool wake = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      for (std::size_t mine = 0; !slots[k % window].has_value() && !errors[k % window];) {
        if (claim(mine)) {
          lock.unlock();
          run(mine);
          lock.lock();
          continue;
        }
        callerWaits = true;
        ready.wait(lock);
        callerWaits = false;
      }
      result.swap(slots[k % window]);
      std::swap(error, errors[k % window]);
      ++consumed;
      wake = idle > 0;
    }
    // One more item fits in the window.
    if (wake) room.notify_one();
    if (error) std::rethrow_exception(error);
    consume(k, std::move(*result));
  }
}

}  // namespace scriptfold
