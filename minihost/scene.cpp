/*
 * Builds a scene and reads it back through HTreeObject pointers, each resolved to the Object
 * record behind it. Numbers, switches, times and colors share one 32-bit field, and the property's
 * value kind decides how it is encoded and decoded, for the static value and for keys alike.
 * Misuse that is detected, such as a wrong value kind or a holder from another scene, throws
 * std::logic_error.
 */
#include "minihost/scene.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "minihost/scene_data.h"
#include "minihost/value_semantics.h"
#include "minihost/well_known.h"

namespace minihost {
namespace {

// Hidden properties pass as well as plain ones; any other kind of record throws. The record comes
// back mutable even from a const pointer, which the setters and AddKey rely on.
Object& PropertyData(const HTreeObject* property) {
  Object& data = DataOf(property);
  if (data.kind != ObjectKind::kProperty && data.kind != ObjectKind::kHidden) {
    throw std::logic_error("not a property");
  }
  return data;
}

uint32_t BitsFromNumber(ValueKind kind, double value) {
  switch (kind) {
    case ValueKind::kFloat: return BitsOf(static_cast<float>(value));
    case ValueKind::kBool: return value != 0 ? 1u : 0u;
    case ValueKind::kTime:
      // The negated test also catches NaN, which fails both comparisons and must not reach the
      // integer cast. A fraction is cut toward zero, so 2.9 becomes 2 ticks.
      if (!(value >= INT32_MIN && value <= INT32_MAX)) throw std::logic_error("time out of range");
      return static_cast<uint32_t>(static_cast<int32_t>(value));
    case ValueKind::kTypeValue:
      // The test comes before truncation, so -0.5 throws although it would truncate to 0.
      if (!(value >= 0 && value <= UINT32_MAX)) throw std::logic_error("type value out of range");
      return static_cast<uint32_t>(value);
    default: throw std::logic_error("the property holds no number");
  }
}

double NumberFromBits(ValueKind kind, uint32_t bits) {
  switch (kind) {
    case ValueKind::kFloat: return FloatOf(bits);
    // The signed cast restores negative times: -5 is stored as 4294967291 and read back as -5.
    case ValueKind::kTime: return static_cast<int32_t>(bits);
    case ValueKind::kBool:
    case ValueKind::kTypeValue: return bits;
    default: throw std::logic_error("the property holds no number");
  }
}

}  // namespace

Scene::Scene() : data_(std::make_unique<SceneData>()) {}
Scene::~Scene() = default;

HChor* Scene::Chor() const { return FaceOf<HChor>(data_->chor()); }

HTreeObject* Scene::AddNode(HTreeObject* parent, int32_t type, const char* name) {
  Object& holder = DataOf(parent);
  if (&SceneOf(&holder) != data_.get() || holder.kind == ObjectKind::kProperty ||
      holder.kind == ObjectKind::kHidden) {
    throw std::logic_error("AddNode: the parent is not a node of this scene");
  }
  return TreeOf(data_->NewNode(&holder, type, data_->CopyText(name)));
}

HTreeObject* Scene::AddProperty(HTreeObject* holder, int32_t type, const char* name) {
  Object& data = DataOf(holder);
  // A plain property may be a holder here, unlike in AddNode, because properties can have
  // sub-properties.
  if (&SceneOf(&data) != data_.get() || data.kind == ObjectKind::kContainer ||
      data.kind == ObjectKind::kHidden) {
    throw std::logic_error("AddProperty: the holder cannot hold properties of this scene");
  }
  return TreeOf(data_->NewProperty(&data, type, data_->CopyText(name)));
}

void Scene::SetNumber(HTreeObject* property, double value) {
  Object& data = PropertyData(property);
  // Only the static value changes; existing keys stay. A throw during the conversion leaves the
  // old value in place.
  data.bits = BitsFromNumber(data.valueKind, value);
}

void Scene::SetColor(HTreeObject* property, ColorBuf value) {
  Object& data = PropertyData(property);
  if (data.valueKind != ValueKind::kColor) throw std::logic_error("not a color property");
  data.bits = BitsOf(value);
}

void Scene::SetText(HTreeObject* property, const char* text) {
  Object& data = PropertyData(property);
  if (data.valueKind != ValueKind::kText) throw std::logic_error("not a string property");
  data.text = SceneOf(&data).CopyText(text);
}

void Scene::AddKey(HTreeObject* property, const Key& key) {
  Object& data = PropertyData(property);
  if (!IsKeyable(data.valueKind)) throw std::logic_error("the property takes no keys");
  // A color key uses only key.color; any other kind uses only key.number, under the same range
  // checks as SetNumber.
  uint32_t bits = data.valueKind == ValueKind::kColor ? BitsOf(key.color)
                                                      : BitsFromNumber(data.valueKind, key.number);
  if (!InsertKey(data, KeyRecord{key.ticks, bits})) throw std::logic_error("a key at that time exists");
}

void Scene::Complete() { data_->Complete(); }

// Any int32_t fits the field, so this needs none of the range checks of BitsFromNumber.
void Scene::SetTotalTime(int32_t ticks) { data_->totalTime()->bits = static_cast<uint32_t>(ticks); }

// Each Key gets its ticks and either color or number, by value kind; the other field keeps its
// default. A property without keys gives an empty vector, even for a kind that holds no number.
std::vector<Key> KeysOf(const HTreeObject* property) {
  const Object& data = PropertyData(property);
  std::vector<Key> keys;
  keys.reserve(data.keys.size());
  for (const KeyRecord& record : data.keys.View()) {
    Key key;
    key.ticks = record.ticks;
    if (data.valueKind == ValueKind::kColor) {
      key.color = ColorOfBits(record.bits);
    } else {
      key.number = NumberFromBits(data.valueKind, record.bits);
    }
    keys.push_back(key);
  }
  return keys;
}

double NumberOf(const HTreeObject* property) {
  const Object& data = PropertyData(property);
  return NumberFromBits(data.valueKind, data.bits);
}

ColorBuf ColorOf(const HTreeObject* property) {
  const Object& data = PropertyData(property);
  if (data.valueKind != ValueKind::kColor) throw std::logic_error("not a color property");
  return ColorOfBits(data.bits);
}

HTreeObject* FindProperty(const HTreeObject* holder, std::string_view name) {
  Object& data = DataOf(holder);
  // Deferred members must be made before the list is walked, or the search would miss them. A
  // lookup can therefore add records to the scene, even through a const holder.
  if (SceneData::MembersDeferred(data)) SceneOf(&data).MembersOf(&data);
  for (Object* property = data.FirstProperty(); property; property = property->nextSibling) {
    if (property->name && name == property->name.get()) return TreeOf(property);
  }
  return nullptr;
}

HTreeObject* FindNode(const Scene& scene, std::string_view name) {
  Object* found = nullptr;
  scene.Data().ForEachRecord([&](Object* record) {
    bool isNode = record->kind == ObjectKind::kNode || record->kind == ObjectKind::kContainer;
    // The walk continues after a match, so the test of found keeps the first one. Records of kind
    // kChor are not matched.
    if (!found && isNode && record->name && name == record->name.get()) found = record;
  });
  return found ? TreeOf(found) : nullptr;
}

SceneSummary Summarize(const Scene& scene) {
  SceneSummary summary;
  scene.Data().ForEachRecord([&summary](const Object* record) {
    if (record->kind == ObjectKind::kProperty) {
      // A property with deferred members and a table of 5 entries adds 6: itself and the five.
      // Hidden properties and their keys are not counted.
      ++summary.properties;
      summary.keys += static_cast<int64_t>(record->keys.size());
      // Members not made yet are counted as the loader-made properties they stand for.
      if (SceneData::MembersDeferred(*record)) summary.properties += static_cast<int64_t>(WellKnownOf(*record).size());
    } else if (record->kind == ObjectKind::kNode) {
      ++summary.nodes;
      switch (record->type) {
        case node_type::kModel:
          // A model under another node counts in nodes but not in models.
          if (record->parent->kind == ObjectKind::kChor) ++summary.models;
          break;
        case node_type::kGroup: ++summary.groups; break;
        case node_type::kDecalClip: ++summary.decalClips; break;
        case node_type::kLight: ++summary.lights; break;
        case node_type::kCamera: ++summary.cameras; break;
        default: break;
      }
    }
  });
  return summary;
}

}  // namespace minihost
