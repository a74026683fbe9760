// How many threads a scene file is read and written on: the cores this process may run on
// (its affinity mask, so that a run pinned with taskset to two cores does not start eight
// threads taking turns on them), at least two (on one core a second writer makes text
// while the first waits in write(2): 0.57 s against 0.68 s for the 100 MB scene) and at
// most eight (by then the text is made about as fast as the file gives or takes it); and
// from which size on a scene is read on them.
#pragma once

#include <cstddef>

namespace plyhost {

unsigned SceneFileThreads();

// Scenes from this size on are read on the threads; below it starting the threads costs
// more than they save.
constexpr size_t kReadOnThreadsFrom = size_t{1} << 20;

}  // namespace plyhost
