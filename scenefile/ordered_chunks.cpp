#include "scenefile/ordered_chunks.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace scenefile {
namespace {

using Bytes = std::vector<char>;

struct Shared {
  std::mutex mutex;
  std::condition_variable changed;  // the turn moved, a parked item went out, or a stop
  size_t taken = 0;                 // items handed out
  size_t turn = 0;                  // the item whose bytes the sink takes now
  std::map<size_t, Bytes> parked;   // items written whole before their turn
  std::vector<Bytes> spare;         // buffers of items that went out, for reuse
  size_t parkLimit = 0;
  bool stopped = false;
  std::exception_ptr fault;
};

// Ends a thread's work once another one has stopped it.
struct Stopped {};

// The items' bytes gathered into writes of about kBatchBytes: a file takes one large write
// much faster than many writes of one item each (a few kB to tens of kB). Used by one thread
// at a time, as the sink is.
constexpr size_t kBatchBytes = size_t{1} << 20;

class BatchingSink final : public SceneSink {
 public:
  explicit BatchingSink(SceneSink& sink) : sink_(sink) { batch_.reserve(kBatchBytes); }
  void Write(const char* data, size_t size) override {
    if (batch_.size() + size > kBatchBytes) Flush();
    // A large piece goes out as it is, without a copy: it is a large write already.
    if (size >= kBatchBytes / 4) {
      Flush();
      sink_.Write(data, size);
      return;
    }
    batch_.insert(batch_.end(), data, data + size);
  }
  void Flush() {
    if (batch_.empty()) return;
    sink_.Write(batch_.data(), batch_.size());
    batch_.clear();
  }

 private:
  SceneSink& sink_;
  Bytes batch_;
};

// One thread's item: its bytes held until the item's turn (a held item past the limit
// waits for it), then passed straight on. A finished item whose turn has not come is
// parked, and the thread takes the next one; whoever finishes the item before it writes it.
class ChunkSink final : public SceneSink {
 public:
  ChunkSink(Shared& shared, SceneSink& sink, size_t holdBytes)
      : shared_(shared), sink_(sink), holdBytes_(holdBytes) {}

  void Start(size_t item) {
    item_ = item;
    direct_ = false;
    held_.clear();
  }
  void Write(const char* data, size_t size) override {
    if (direct_) {
      sink_.Write(data, size);
      return;
    }
    held_.insert(held_.end(), data, data + size);
    if (held_.size() >= holdBytes_) {
      WaitTurn();
      Release();
    }
  }
  void WaitTurn() {
    if (direct_) return;
    std::unique_lock lock(shared_.mutex);
    shared_.changed.wait(lock, [&] { return shared_.turn == item_ || shared_.stopped; });
    if (shared_.stopped) throw Stopped{};
    direct_ = true;
  }
  void Finish() {
    std::unique_lock lock(shared_.mutex);
    if (shared_.stopped) throw Stopped{};
    if (!direct_ && shared_.turn != item_) {
      shared_.parked.emplace(item_, std::move(held_));
      held_ = Bytes();
      if (!shared_.spare.empty()) {
        held_ = std::move(shared_.spare.back());
        shared_.spare.pop_back();
      }
      return;
    }
    lock.unlock();
    direct_ = true;  // from here on this thread writes, a fault included
    Release();
    lock.lock();
    ++shared_.turn;
    // The items parked after this one go out now, in order.
    for (auto next = shared_.parked.find(shared_.turn); next != shared_.parked.end();
         next = shared_.parked.find(shared_.turn)) {
      Bytes bytes = std::move(next->second);
      shared_.parked.erase(next);
      lock.unlock();
      sink_.Write(bytes.data(), bytes.size());
      bytes.clear();
      lock.lock();
      shared_.spare.push_back(std::move(bytes));
      ++shared_.turn;
    }
    lock.unlock();
    shared_.changed.notify_all();
  }

 private:
  void Release() {
    if (!held_.empty()) sink_.Write(held_.data(), held_.size());
    held_.clear();
  }

  Shared& shared_;
  SceneSink& sink_;
  size_t holdBytes_;
  size_t item_ = 0;
  bool direct_ = false;
  Bytes held_;
};

void Stop(Shared& shared, std::exception_ptr fault) {
  {
    std::lock_guard lock(shared.mutex);
    if (!shared.fault) shared.fault = fault;
    shared.stopped = true;
  }
  shared.changed.notify_all();
}

void Work(Shared& shared, SceneSink& sink, size_t holdBytes, const ChunkWork& work) {
  ChunkSink chunk(shared, sink, holdBytes);
  while (true) {
    const void* item = nullptr;
    size_t index = 0;
    {
      std::unique_lock lock(shared.mutex);
      // Parked items wait for the one before them, which is being written: room comes.
      shared.changed.wait(lock, [&] { return shared.stopped || shared.parked.size() < shared.parkLimit; });
      if (shared.stopped) return;
      try {
        item = work.take();
      } catch (...) {
        lock.unlock();
        Stop(shared, std::current_exception());
        return;
      }
      if (item == nullptr) return;
      index = shared.taken++;
    }
    try {
      chunk.Start(index);
      work.write(item, index == 0, chunk);
      chunk.Finish();
    } catch (const Stopped&) {
      return;
    } catch (...) {
      // The fault counts once the items before this one are out: an earlier item's fault
      // would have come first.
      std::exception_ptr fault = std::current_exception();
      try {
        chunk.WaitTurn();
      } catch (const Stopped&) {
        return;
      }
      Stop(shared, fault);
      return;
    }
  }
}

}  // namespace

void WriteChunksInOrder(SceneSink& out, unsigned threads, size_t holdBytes, const ChunkWork& work) {
  BatchingSink sink(out);
  Shared shared;
  shared.parkLimit = 4 * size_t{threads};
  std::vector<std::jthread> helpers;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back([&] { Work(shared, sink, holdBytes, work); });
    } catch (const std::system_error&) {
      break;
    }
  }
  Work(shared, sink, holdBytes, work);
  for (std::jthread& helper : helpers) helper.join();
  if (shared.fault) std::rethrow_exception(shared.fault);
  sink.Flush();
}

}  // namespace scenefile
