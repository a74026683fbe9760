// The scene file's threads follow the cores the process may run on: a run pinned to one
// or two cores (taskset) reads on as many threads, not on eight taking turns; it writes on
// two at least (a writer waiting in write(2) leaves the core to the other).
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <vector>

#include "plyhost/save/scene_file_threads.h"

namespace plyhost {
namespace {

TEST(SceneFileThreads, AreTheCoresTheThreadMayRunOnAtMostEightAndTwoForWriting) {
  cpu_set_t before;
  CPU_ZERO(&before);
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &before)) allowed.push_back(cpu);
  }
  for (size_t count : {size_t{1}, size_t{2}, size_t{3}, size_t{9}}) {
    if (count > allowed.size()) continue;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (size_t i = 0; i < count; ++i) CPU_SET(allowed[i], &pinned);
    ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
    const unsigned reading = SceneFileThreads();
    const unsigned writing = SceneWriteThreads();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(reading, std::min<size_t>(count, 8)) << count << " cores";
    EXPECT_EQ(writing, std::clamp<size_t>(count, 2, 8)) << count << " cores";
  }
}

}  // namespace
}  // namespace plyhost
