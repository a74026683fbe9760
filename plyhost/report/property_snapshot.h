// The value and keys of every property of a scene that holds a value, copied before the
// module's command runs so that the change report can compare them with what the pass
// left: a compact copy (the bits, the key records and the texts), not a second scene.
// Compare walks the scene in written order and lists each property whose value or keys
// now differ from the copy, with its place in the document the scene is saved as, its full
// name, its node's type and both states in JSON form. The copy holds every property, also
// those a saved form leaves out (a pass may change one, which is then written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minihost/scene.h"
#include "minihost/scene_object.h"
#include "scenefile/scene_form.h"

namespace plyhost {

// One property the pass changed; values and keys in the document's JSON forms.
struct PropertyState {
  std::string value;
  std::string keys;
  size_t keyCount = 0;
  friend bool operator==(const PropertyState&, const PropertyState&) = default;
};
struct ChangedProperty {
  std::string path;  // "chor.children[0].properties[0].properties[2]"
  std::string name;  // "Robot.Attributes.DiffuseColor"
  std::string type;  // the holding node's type in JSON: "\"light\"", "42"; "null" on the choreography
  PropertyState before;
  PropertyState after;
  friend bool operator==(const ChangedProperty&, const ChangedProperty&) = default;
};

class PropertySnapshot {
 public:
  explicit PropertySnapshot(const minihost::Scene& scene);

  // REQUIRES: scene is the one the snapshot was taken of (the host adds and removes no
  // properties, so both walks meet the same properties in the same order).
  // Paths index the document the scene is saved as in `form`.
  std::vector<ChangedProperty> Compare(const minihost::Scene& scene, scenefile::SceneForm form) const;

 private:
  struct Entry {
    const minihost::Object* property;
    uint32_t bits;
    uint32_t firstKey;
    uint32_t keyCount;
    int32_t text;  // index into texts_, -1 for null or a property without text
  };

  bool Differs(const Entry& entry, const minihost::Object& now) const;
  PropertyState StateOf(const Entry& entry) const;

  std::vector<Entry> entries_;
  std::vector<minihost::KeyRecord> keys_;
  std::vector<std::string> texts_;
};

}  // namespace plyhost
