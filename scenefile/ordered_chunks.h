// Writing a list of items on several threads while the sink gets their bytes in list
// order. Each thread takes the next item, writes it into a buffer of its own and hands the
// buffer on when the items before it are out; a buffer past `holdBytes` waits for its turn,
// and from its turn on the item's bytes go straight to the sink. So memory stays near
// threads x holdBytes however large one item is, and the sink is written by one thread at
// a time, in writes of about 1 MB (gathered on their way out). A fault stops the work; the
// one rethrown is the one met first in list order.
#pragma once

#include <cstddef>
#include <functional>

#include "scenefile/scene_file.h"

namespace scenefile {

struct ChunkWork {
  // The next item, or nullptr when there is none; called under a lock, one call at a time.
  std::function<const void*()> take;
  // Writes one item's bytes (`first`: the list's first item) into `out`.
  std::function<void(const void* item, bool first, SceneSink& out)> write;
};

// Runs on the calling thread and on threads - 1 more (fewer when they cannot be started).
void WriteChunksInOrder(SceneSink& sink, unsigned threads, size_t holdBytes, const ChunkWork& work);

}  // namespace scenefile
