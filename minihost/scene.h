// The stand-in host's scene: one choreography and every node and property below it,
// owned by the Scene and freed with it (without recursion, however deep or wide).
// Objects are reached through the host interface (host/); this header adds what the
// loader and tests need to build a scene and read it back. Building calls throw
// std::logic_error when used against their REQUIRES. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/scene.h"
#include "minihost/type_codes.h"

namespace minihost {

class SceneData;

// One animation key: its time and its value, in the property type's own form.
struct Key {
  int32_t ticks = 0;
  double number = 0;   // percent, float, time, typeValue, bool, boolCategory
  ColorBuf color;      // color
};

class Scene {
 public:
  // An empty choreography: name null, file name null, not embedded, total time 0.
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  HChor* Chor() const;

  // Appends a node of type code `type` as the last child of `parent` (the choreography,
  // a node, or a container); codes 6, 7 and 8 make containers, and the first container of
  // each kind under a model (6, 8) or a decal (7) is the one its getter returns.
  // The name is copied (null stays null). REQUIRES: parent belongs to this scene.
  HTreeObject* AddNode(HTreeObject* parent, int32_t type, const char* name);
  // Appends a property of type code `type` to `holder`'s list (a node, a property, or
  // the choreography). It starts with the well-known default for its name in that
  // holder, else its type's default, and no key. The first property of a well-known name
  // and type is the one its getter returns.
  HTreeObject* AddProperty(HTreeObject* holder, int32_t type, const char* name);

  // Value setters; REQUIRES: the property's type holds that kind of value.
  static void SetNumber(HTreeObject* property, double value);  // bool/boolCategory 0 or 1
  static void SetColor(HTreeObject* property, ColorBuf value);
  static void SetText(HTreeObject* property, const char* text);  // string; null allowed
  // Adds a key; REQUIRES: a keyable type and no key at that time yet.
  static void AddKey(HTreeObject* property, const Key& key);

  // Creates every missing well-known property (appended, in the documented order) on
  // every object that should have them. The loader calls it once after reading; a test
  // that builds a scene by hand calls it before handing the scene to a plug-in.
  void Complete();

  void SetTotalTime(int32_t ticks);

  SceneData& Data() const { return *data_; }

 private:
  std::unique_ptr<SceneData> data_;
};

// Readers for tests and the writer.
std::vector<Key> KeysOf(const HTreeObject* property);  // ascending times
double NumberOf(const HTreeObject* property);   // the constant value, not the keys
ColorBuf ColorOf(const HTreeObject* property);  // the constant value, not the keys
// The first property of that name in holder's list, or null.
HTreeObject* FindProperty(const HTreeObject* holder, std::string_view name);
// The first node of that name in creation order (document order for a loaded scene).
HTreeObject* FindNode(const Scene& scene, std::string_view name);

// Counts for `plyhost check`.
struct SceneSummary {
  int64_t models = 0, groups = 0, decalClips = 0, lights = 0, cameras = 0;
  int64_t nodes = 0, properties = 0, keys = 0;
  friend bool operator==(const SceneSummary&, const SceneSummary&) = default;
};
SceneSummary Summarize(const Scene& scene);

}  // namespace minihost
