// Reading a scene document on several threads: the calling thread finds the choreography's
// children with a scan of the text (child_finder.h) and hands them out in runs of
// neighbours while the other threads read each run's children from their own texts into a
// lane of the scene; then it reads the document around the children and links them in
// document order. No parser ever holds an index of the whole document.
#pragma once

#include <cstddef>

#include "minihost/scene_data.h"

namespace scenefile {

// Fills `scene` (a fresh one) from the `length` bytes at `data`, readable for `padded`
// bytes. False when the document has a fault or memory ran out: the scene is then unusable
// and the caller reads the document on one thread, which names the first fault.
bool LoadOnThreads(const char* data, size_t length, size_t padded, minihost::SceneData& scene, unsigned threads);

}  // namespace scenefile
