#include "scenefile/scene_form.h"

#include "minihost/loader_made.h"

namespace scenefile {
namespace {

// The last property from `first` on that the kept form writes for itself, or null. After a
// renamed loader-made property every property is written: the loader would make the old
// name again at the list's end, behind the ones written, so the list keeps its order only
// when it is written whole.
const minihost::Object* LastKeptFrom(const minihost::Object* first) {
  const minihost::Object* last = nullptr;
  bool toEnd = false;
  for (const minihost::Object* at = first; at; at = at->nextSibling) {
    toEnd = toEnd || minihost::RenamedSinceLoaded(*at);
    if (toEnd || KeptForItself(*at)) last = at;
  }
  return last;
}

}  // namespace

// A loader-made property holds only loader-made sub-properties (an Attributes made for a
// model holds its members, which hold none), so the look below it is one level deep.
bool KeptForItself(const minihost::Object& property) {
  if (!minihost::IsLoaderMade(property) || minihost::DiffersFromLoaderDefault(property)) return true;
  const minihost::Object* first = property.FirstProperty();
  return first && LastKeptFrom(first) != nullptr;
}

bool WrittenInForm::Next(const minihost::Object& property) {
  if (form_ == SceneForm::kComplete) return true;
  if (through_) {
    if (&property == through_) through_ = nullptr;
    return true;
  }
  if (!minihost::IsLoaderMade(property)) return true;
  const minihost::Object* last = LastKeptFrom(&property);
  if (!last) return false;
  if (last != &property) through_ = last;
  return true;
}

}  // namespace scenefile
