// Reading one scene document from the parser's stream straight into a scene, with an
// explicit stack of open objects and arrays (no recursion, however deep the document).
// A fault of the format is thrown as SceneError naming its JSON path; a document that is
// not well-formed JSON is thrown as JsonSyntaxFault, which the caller locates by line and
// column. Fields are read in document order; a node's type, and a property's name and
// type, are looked for ahead when a field that needs them comes first.
#pragma once

#include <simdjson.h>

#include <cstddef>

#include "minihost/scene_data.h"

namespace scenefile {

struct JsonSyntaxFault {};

inline constexpr int kMaxNodeLevels = 10000;
inline constexpr int kMaxPropertyLevels = 10000;
// Enough for the deepest legal document: the root and the choreography, two JSON levels
// per node level and per property level, then a key list, a key and a colour.
inline constexpr size_t kMaxJsonDepth = 2 + 2 * kMaxNodeLevels + 2 * kMaxPropertyLevels + 3 + 8;
// The longest node or property name, in bytes of UTF-8 (the choreography's is unlimited).
inline constexpr size_t kMaxNameBytes = 4096;

// Fills `scene` (a fresh one) from the document and completes its well-known properties.
void ReadScene(simdjson::ondemand::document& document, minihost::SceneData& scene);

// The two halves of reading on several threads. ReadSceneOutline reads a document as
// ReadScene does but completes nothing (its children array is empty: the children are read
// on their own). ReadDetachedChild reads a document holding one child of the choreography
// into a node made with SceneData::NewDetachedChild (in the calling thread's lane). Both
// refuse bad input as ReadScene does, but place faults only as far as they see the
// document, so a caller that meets a fault reads the whole document again with ReadScene
// to name the first one.
void ReadSceneOutline(simdjson::ondemand::document& document, minihost::SceneData& scene);
minihost::Object* ReadDetachedChild(simdjson::ondemand::document& document, minihost::SceneData& scene);

}  // namespace scenefile
