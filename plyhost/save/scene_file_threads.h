// How many threads a scene file is read and written on. Read: the cores this process may
// run on (its affinity mask, so that a run pinned with taskset to one or two cores starts
// no threads taking turns on them), at most eight (by then the text is made about as fast
// as the file gives or takes it); a read on one thread takes its buffer's pages in one
// call instead of a fault each. Written: the same, but at least two (on one core a second
// writer makes text while the first waits in write(2): 0.57 s against 0.68 s for the
// 100 MB scene). And from which size on a scene is read on threads.
#pragma once

#include <cstddef>

namespace plyhost {

unsigned SceneFileThreads();
unsigned SceneWriteThreads();

// Scenes from this size on are read on the threads; below it starting the threads costs
// more than they save.
constexpr size_t kReadOnThreadsFrom = size_t{1} << 20;

}  // namespace plyhost
