/*
 * Counts the cores in the affinity mask, clamped to 1 to 8.
 */
#include <sched.h>

#include <algorithm>
#include <thread>

#include "plyhost/save/scene_file_threads.h"

namespace plyhost {

unsigned SceneFileThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // A failed call counts as 0 and falls back to hardware_concurrency, whose own 0 for unknown is
  // clamped to 1.
  const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
  const unsigned cores = count > 0 ? static_cast<unsigned>(count) : std::thread::hardware_concurrency();
  return std::clamp(cores, 1U, 8U);
}

unsigned SceneWriteThreads() { return std::max(SceneFileThreads(), 2U); }

}  // namespace plyhost
