// Reading a scene document on several threads: one pass finds the choreography's children
// and reads everything else; then the children are read from their own texts into lanes
// of the scene, a run of neighbouring children per task, on up to `threads` threads (the
// calling one among them), and linked in document order. The first pass's parser is freed
// before the children are read, so its index of the whole document and the children's
// records are never held together.
#pragma once

#include <cstddef>

#include "minihost/scene_data.h"

namespace minihost {

// Fills `scene` (a fresh one) from the `length` bytes at `data`, readable for `padded`
// bytes. False when the document has a fault or memory ran out: the scene is then unusable
// and the caller reads the document on one thread, which names the first fault.
bool LoadOnThreads(const char* data, size_t length, size_t padded, SceneData& scene, unsigned threads);

}  // namespace minihost
