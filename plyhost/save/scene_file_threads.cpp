/*
 * Clamps the usable cores to 1 to 8 threads; writing gets at least 2.
 */
#include "plyhost/save/scene_file_threads.h"

#include <algorithm>

#include "base/process.h"

namespace plyhost {

unsigned SceneFileThreads() { return std::clamp(base::UsableCores(), 1U, 8U); }

unsigned SceneWriteThreads() { return std::max(SceneFileThreads(), 2U); }

}  // namespace plyhost
