// Flushes a file to disk on a thread of its own while it is still being written: each
// time another `step` bytes have been written, the flush runs again (fdatasync, say), so
// that the writer's final flush finds little left. A virtual machine's disk flushes its
// whole cache on each flush and takes about as long as the bytes written since the last
// one; flushed along the way, most of that wait overlaps the making of the rest. The
// thread is started at the first step (a small file never starts one) and is left out when
// no thread can be started. The first failure of any flush is kept and returned by Stop:
// the system reports a lost write once per open file, so the final flush may not see it.
// REQUIRES: Written, Halt and Stop from one thread at a time (the file's writer); the flush
// function may be called on the flusher's thread until Stop returns.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace base {

class BackgroundFlush {
 public:
  // `flush` returns 0 or an errno value.
  BackgroundFlush(std::function<int()> flush, uint64_t step);
  ~BackgroundFlush();  // stops as Stop does
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;

  // `total` bytes of the file have been written.
  void Written(uint64_t total);
  // No flush starts from now on (one under way goes on), so that the writer's final flush
  // can run beside it; later Written calls do nothing.
  void Halt();
  // Halts, waits for a flush under way and ends the thread; the errno of the first flush
  // that failed, else 0.
  int Stop();

 private:
  void Run();

  std::function<int()> flush_;
  uint64_t step_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t written_ = 0;
  uint64_t flushedTo_ = 0;  // the bytes written when the last flush started
  int error_ = 0;
  bool stopping_ = false;
  bool tried_ = false;  // the thread was started, or could not be
  std::thread thread_;
};

}  // namespace base
