// Which properties a saved scene holds. The complete form holds every property of the
// scene. The kept form holds the properties the document it was read from held, and of
// those the loader made (minihost/loader_made.h) only the ones that differ from their
// default, each with every loader-made one before it in its list (so that reading the
// form back makes the rest in the same order), and a loader-made holder when it holds
// such a member; a list holding a renamed loader-made property is written whole from
// there. Reading either form back gives the same scene.
// REQUIRES: the scene is not changed while a list is walked.
#pragma once

#include <cstdint>

#include "minihost/scene_object.h"

namespace scenefile {

enum class SceneForm : uint8_t { kKept, kComplete };

// Walks one property list in order, saying of each property whether the form writes it.
// Once a property is not written, none after it in the list is.
class WrittenInForm {
 public:
  explicit WrittenInForm(SceneForm form) : form_(form) {}
  // REQUIRES: `property` is the list's next property after the one asked about last.
  bool Next(const minihost::Object& property);

 private:
  SceneForm form_;
  const minihost::Object* through_ = nullptr;  // every property up to this one is written
};

// Whether the kept form writes this property whatever follows it in its list.
bool KeptForItself(const minihost::Object& property);

}  // namespace scenefile
