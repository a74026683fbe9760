/*
 * Copies the bits, keys and texts of a scene's written properties into flat vectors, then walks
 * the same scene again later and lists what differs. Both walks skip properties without a value,
 * so entries pair with live properties by position, and a pointer check confirms each pair. An
 * entry points at its live property, which must still exist when Compare runs. The before state is
 * built from the copied data, the after state from the live object.
 */
#include "plyhost/report/property_snapshot.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "minihost/type_codes.h"
#include "base/text.h"
#include "scenefile/property_json.h"
#include "scenefile/written_properties.h"

namespace plyhost {
namespace {

using minihost::KeyRecord;
using minihost::Object;
using minihost::ValueKind;

// A kind that cannot be keyed yields no keys even if the object holds some, so capture, comparison
// and output ignore them alike.
std::span<const KeyRecord> KeysOf(const Object& property) {
  if (!minihost::IsKeyable(property.valueKind) || property.keys.empty()) return {};
  return property.keys.View();
}

// Passing both ends of both spans makes std::equal compare the lengths too, so an added or removed
// key counts as a difference.
bool SameKeys(std::span<const KeyRecord> a, std::span<const KeyRecord> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const KeyRecord& x, const KeyRecord& y) {
                      return x.ticks == y.ticks && x.bits == y.bits;
                    });
}

PropertyState StateNow(const Object& property) {
  const std::span<const KeyRecord> keys = KeysOf(property);
  const char* text = property.valueKind == ValueKind::kText ? property.text.get() : nullptr;
  return {scenefile::PropertyValueJson(property, property.bits, text),
          scenefile::PropertyKeysJson(property, keys), keys.size()};
}

// The type of the node whose property (or sub-property) this is, as the writer writes it.
std::string NodeTypeJson(const Object& property) {
  // A sub-property's parent can be another property, so this climbs until it meets a node or runs
  // out of parents.
  const Object* at = &property;
  while (!at->IsNode() && at->parent) at = at->parent;
  if (at->kind == minihost::ObjectKind::kChor) return "null";
  if (const std::optional<std::string_view> name = minihost::NodeTypeName(at->type)) {
    return base::JsonQuotedText(*name);
  }
  return std::to_string(at->type);
}

}  // namespace

PropertySnapshot::PropertySnapshot(const minihost::Scene& scene) {
  scenefile::WrittenProperties walk(scene);
  while (const Object* property = walk.Next()) {
    if (property->valueKind == ValueKind::kNone) continue;
    // firstKey is the end of keys_ before this property's own keys go in: after properties with 2
    // and 3 keys the next entry starts at 5.
    Entry entry{property, property->bits, static_cast<uint32_t>(keys_.size()), 0, -1};
    if (property->valueKind == ValueKind::kText) {
      // A null text keeps the index -1, while an empty one is stored and gets an index, so the two
      // stay distinct.
      if (const char* text = property->text.get()) {
        entry.text = static_cast<int32_t>(texts_.size());
        texts_.emplace_back(text);
      }
    } else {
      const std::span<const KeyRecord> keys = KeysOf(*property);
      keys_.insert(keys_.end(), keys.begin(), keys.end());
      entry.keyCount = static_cast<uint32_t>(keys.size());
    }
    entries_.push_back(entry);
  }
}

bool PropertySnapshot::Differs(const Entry& entry, const Object& now) const {
  if (now.valueKind == ValueKind::kText) {
    const char* text = now.text.get();
    if ((text == nullptr) != (entry.text < 0)) return true;
    return text != nullptr && texts_[static_cast<size_t>(entry.text)] != text;
  }
  const std::span<const KeyRecord> before(keys_.data() + entry.firstKey, entry.keyCount);
  return entry.bits != now.bits || !SameKeys(before, KeysOf(now));
}

PropertyState PropertySnapshot::StateOf(const Entry& entry) const {
  const Object& property = *entry.property;
  const std::span<const KeyRecord> keys(keys_.data() + entry.firstKey, entry.keyCount);
  const char* text = entry.text < 0 ? nullptr : texts_[static_cast<size_t>(entry.text)].c_str();
  return {scenefile::PropertyValueJson(property, entry.bits, text),
          scenefile::PropertyKeysJson(property, keys), keys.size()};
}

std::vector<ChangedProperty> PropertySnapshot::Compare(const minihost::Scene& scene,
                                                      scenefile::SceneForm form) const {
  std::vector<ChangedProperty> changes;
  scenefile::WrittenProperties walk(scene);
  // The saved form's properties are some of the scene's, in the same order.
  scenefile::WrittenProperties saved(scene, form);
  const Object* savedAt = saved.Next();
  size_t next = 0;
  while (const Object* property = walk.Next()) {
    // The saved walk waits until the full walk reaches its property: with A, B, C in the scene and
    // A, C saved, it stands at C while B passes as unsaved.
    const bool isSaved = property == savedAt;
    std::string path = isSaved ? saved.Path() : std::string();
    // Moving on comes after Path, which tells of the current property, and before the skip below,
    // or a saved property without a value would hold the saved walk there for good.
    if (isSaved) savedAt = saved.Next();
    if (property->valueKind == ValueKind::kNone) continue;
    if (next == entries_.size() || entries_[next].property != property) {
      throw std::logic_error("the scene's properties changed while the command ran");
    }
    const Entry& entry = entries_[next++];
    if (!Differs(entry, *property)) continue;
    // A changed property differs from its default or was in the document: it is saved.
    if (!isSaved) throw std::logic_error("a changed property is not in the saved form");
    changes.push_back({std::move(path), scenefile::FullNameOf(*property), NodeTypeJson(*property),
                       StateOf(entry), StateNow(*property)});
  }
  return changes;
}

}  // namespace plyhost
