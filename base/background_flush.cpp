/*
 * Written, on the writer's thread, records the byte count under the mutex and wakes Run, which
 * flushes with the mutex released so that Written does not wait for the disk. Stop sets the flag
 * through Halt, joins the thread and then reads the error.
 */
#include "base/background_flush.h"

#include <system_error>
#include <utility>

namespace base {

BackgroundFlush::BackgroundFlush(std::function<int()> flush, uint64_t step)
    : flush_(std::move(flush)), step_(step) {}

BackgroundFlush::~BackgroundFlush() { Stop(); }

void BackgroundFlush::Written(uint64_t total) {
  {
    std::lock_guard hold(mutex_);
    if (stopping_) return;
    written_ = total;
    if (written_ - flushedTo_ < step_) return;
    if (!tried_) {
      tried_ = true;
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        // Without the thread the final flush does it all.
      }
    }
  }
  wake_.notify_one();
}

void BackgroundFlush::Halt() {
  {
    std::lock_guard hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
}

int BackgroundFlush::Stop() {
  Halt();
  if (thread_.joinable()) thread_.join();
  std::lock_guard hold(mutex_);
  return error_;
}

void BackgroundFlush::Run() {
  std::unique_lock hold(mutex_);
  while (true) {
    wake_.wait(hold, [&] { return stopping_ || written_ - flushedTo_ >= step_; });
    if (stopping_) return;
    // Taken before the flush, which may miss bytes written while it runs: with a step of 16, after
    // a flush started at 20 the next waits for 36.
    flushedTo_ = written_;
    hold.unlock();
    const int error = flush_();
    hold.lock();
    if (error != 0 && error_ == 0) error_ = error;
  }
}

}  // namespace base
