// What the loader added to a scene: the well-known properties it made because the document
// did not hold them (SceneData::Complete marks each), and whether such a property still
// holds what it was made with. A store that leaves the default leaves it unchanged.
// REQUIRES: the property's holder is not changed while one of these runs.
#pragma once

#include "minihost/scene_object.h"

namespace minihost {

inline bool IsLoaderMade(const Object& property) {
  return (property.flags & object_flags::kLoaderMade) != 0;
}

// Whether a property the loader made holds a value other than its well-known default, or
// any key. Its sub-properties are not looked at. False for a property the document held.
bool DiffersFromLoaderDefault(const Object& property);
// Whether a property the loader made now has a name other than the one it was made with
// (a plug-in renamed it): reading its name back would not make it again in its place.
bool RenamedSinceLoaded(const Object& property);

}  // namespace minihost
