// Work items done on several threads and taken in their own order on the
// calling thread, with a bounded number of results waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace scriptfold {

namespace orderedpool {

// What the threads of one RunInOrder share, guarded by `mutex`.
template <typename Result>
struct Shared {
  std::size_t count = 0;   // items in all
  std::size_t window = 0;  // items at most between the next to take and the last handed out
  std::mutex mutex;
  std::condition_variable ready;  // the result the calling thread waits for arrived
  std::condition_variable room;   // an item was taken, or the work stops
  std::vector<std::optional<Result>> slots;  // item k waits in slot k % window
  std::vector<std::exception_ptr> errors;    // or what producing it threw
  std::size_t claimed = 0;   // items handed to a thread so far
  std::size_t consumed = 0;  // items taken so far
  std::size_t idle = 0;      // workers waiting for room
  bool callerWaits = false;  // the calling thread sleeps until item `consumed` is there
  bool stop = false;
};

// Gives true and the next item in `k` when the window has room for it (the lock held).
template <typename Result>
bool Claim(Shared<Result>& shared, std::size_t& k) {
  if (shared.stop || shared.claimed >= shared.count || shared.claimed >= shared.consumed + shared.window) return false;
  k = shared.claimed++;
  return true;
}

// Gives true when the calling thread waits for item `k`, which this call
// produced and put in its slot (the lock not held).
template <typename Result, typename Produce>
bool Run(Shared<Result>& shared, std::size_t k, Produce& produce) {
  std::optional<Result> result;
  std::exception_ptr error;
  try {
    result.emplace(produce(k));
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.slots[k % shared.window] = std::move(result);
  shared.errors[k % shared.window] = error;
  return shared.callerWaits && k == shared.consumed;
}

// Gives nothing; a worker's life: produce items while there are any, waiting while the window is full.
template <typename Result, typename Produce>
void Work(Shared<Result>& shared, Produce& produce) {
  for (;;) {
    std::size_t k = 0;
    {
      std::unique_lock<std::mutex> lock(shared.mutex);
      while (!Claim(shared, k)) {
        if (shared.stop || shared.claimed >= shared.count) return;
        ++shared.idle;
        shared.room.wait(lock);
        --shared.idle;
      }
    }
    if (Run(shared, k, produce)) shared.ready.notify_one();
  }
}

// Gives item `k`'s result, or sets `error` to what producing it threw. Until
// it is there the calling thread produces further items, or sleeps when the
// window is full.
template <typename Result, typename Produce>
std::optional<Result> Take(Shared<Result>& shared, std::size_t k, Produce& produce, std::exception_ptr& error) {
  std::optional<Result> result;
  bool wake = false;
  {
    std::unique_lock<std::mutex> lock(shared.mutex);
    for (std::size_t mine = 0; !shared.slots[k % shared.window].has_value() && !shared.errors[k % shared.window];) {
      if (Claim(shared, mine)) {
        lock.unlock();
        Run(shared, mine, produce);
        lock.lock();
        continue;
      }
      shared.callerWaits = true;
      shared.ready.wait(lock);
      shared.callerWaits = false;
    }
    result.swap(shared.slots[k % shared.window]);
    std::swap(error, shared.errors[k % shared.window]);
    ++shared.consumed;
    wake = shared.idle > 0;
  }
  // One more item fits in the window.
  if (wake) shared.room.notify_one();
  return result;
}

// The worker threads; leaving by return or by an exception stops them and waits for them.
template <typename Result>
struct Workers {
  Shared<Result>& shared;
  std::vector<std::thread> threads;
  ~Workers() {
    {
      std::lock_guard<std::mutex> lock(shared.mutex);
      shared.stop = true;
    }
    shared.room.notify_all();
    for (std::thread& thread : threads) thread.join();
  }
};

}  // namespace orderedpool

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
  orderedpool::Shared<Result> shared;
  shared.count = count;
  shared.window = window < threads ? threads : window;
  shared.slots.resize(shared.window);
  shared.errors.resize(shared.window);
  orderedpool::Workers<Result> workers{shared, {}};
  workers.threads.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) {
    workers.threads.emplace_back([&] { orderedpool::Work(shared, produce); });
  }
  for (std::size_t k = 0; k < count; ++k) {
    std::exception_ptr error;
    std::optional<Result> result = orderedpool::Take(shared, k, produce, error);
    if (error) std::rethrow_exception(error);
    consume(k, std::move(*result));
  }
}

}  // namespace scriptfold
