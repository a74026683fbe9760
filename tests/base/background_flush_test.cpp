// The flush made while a file is written: one per step of bytes, on its own thread, and
// the first failure kept for the save even when the flushes after it succeed (the system
// tells a lost write once, so the final flush may not see it).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/background_flush.h"

namespace base {
namespace {

using namespace std::chrono_literals;

// Counts the flushes and lets a test wait for them.
struct Flushes {
  std::mutex mutex;
  std::condition_variable changed;
  int calls = 0;
  std::thread::id thread;

  int Flush(int result) {
    std::lock_guard hold(mutex);
    ++calls;
    thread = std::this_thread::get_id();
    changed.notify_all();
    return result;
  }
  bool WaitFor(int count) {
    std::unique_lock hold(mutex);
    return changed.wait_for(hold, 30s, [&] { return calls >= count; });
  }
};

TEST(BackgroundFlush, RunsOnItsOwnThreadOnlyOnceAStepIsWritten) {
  Flushes flushes;
  BackgroundFlush flush([&] { return flushes.Flush(0); }, 100);
  for (const uint64_t total : {uint64_t{10}, uint64_t{50}, uint64_t{99}}) flush.Written(total);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(flushes.calls, 0);
  flush.Written(100);
  ASSERT_TRUE(flushes.WaitFor(1));
  EXPECT_NE(flushes.thread, std::this_thread::get_id());
  EXPECT_EQ(flush.Stop(), 0);
}

TEST(BackgroundFlush, NothingWrittenPastNoStepFlushesNothing) {
  Flushes flushes;
  {
    BackgroundFlush flush([&] { return flushes.Flush(0); }, 1000);
    flush.Written(999);
    EXPECT_EQ(flush.Stop(), 0);
  }
  EXPECT_EQ(flushes.calls, 0);
}

TEST(BackgroundFlush, KeepsTheFirstFailureThoughLaterFlushesSucceed) {
  Flushes flushes;
  std::atomic<int> next{EIO};
  BackgroundFlush flush([&] { return flushes.Flush(next.exchange(0)); }, 10);
  flush.Written(10);
  ASSERT_TRUE(flushes.WaitFor(1));
  flush.Written(20);
  ASSERT_TRUE(flushes.WaitFor(2));
  EXPECT_EQ(flush.Stop(), EIO);
}

TEST(BackgroundFlush, StopWaitsForTheFlushUnderWayAndEndsTheFlushing) {
  std::atomic<bool> inside{false};
  std::atomic<bool> finished{false};
  std::atomic<int> calls{0};
  BackgroundFlush flush(
      [&] {
        ++calls;
        inside = true;
        std::this_thread::sleep_for(50ms);
        finished = true;
        return ENOSPC;
      },
      1);
  flush.Written(1);
  while (!inside) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(flush.Stop(), ENOSPC);
  EXPECT_TRUE(finished);
  flush.Written(100);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(calls, 1);
}

TEST(BackgroundFlush, HaltReturnsAtOnceStartsNoFlushAndStopStillHearsTheOneUnderWay) {
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::atomic<int> calls{0};
  BackgroundFlush flush(
      [&] {
        ++calls;
        inside = true;
        while (!release) std::this_thread::sleep_for(1ms);
        return EIO;
      },
      1);
  flush.Written(1);
  while (!inside) std::this_thread::sleep_for(1ms);
  flush.Halt();  // returns while the flush is still under way
  flush.Written(100);
  release = true;
  EXPECT_EQ(flush.Stop(), EIO);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace base
