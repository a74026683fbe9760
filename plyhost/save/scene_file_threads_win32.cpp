/*
 * Clamps the hardware thread count to 1 to 8, so an unknown count of 0 gives 1.
 */
#include <algorithm>
#include <thread>

#include "plyhost/save/scene_file_threads.h"

namespace plyhost {

unsigned SceneFileThreads() { return std::clamp(std::thread::hardware_concurrency(), 1U, 8U); }

unsigned SceneWriteThreads() { return std::max(SceneFileThreads(), 2U); }

}  // namespace plyhost
