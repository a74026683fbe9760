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

namespace minihost {

struct JsonSyntaxFault {};

inline constexpr int kMaxNodeLevels = 10000;
inline constexpr int kMaxPropertyLevels = 10000;
// The longest node or property name, in bytes of UTF-8 (the choreography's is unlimited).
inline constexpr size_t kMaxNameBytes = 4096;

// Fills `scene` (a fresh one) from the document and completes its well-known properties.
void ReadScene(simdjson::ondemand::document& document, SceneData& scene);

}  // namespace minihost
