#include "plyhost/report/property_snapshot.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "scenefile/property_json.h"
#include "scenefile/written_properties.h"

namespace plyhost {
namespace {

using minihost::KeyRecord;
using minihost::Object;
using minihost::ValueKind;

std::span<const KeyRecord> KeysOf(const Object& property) {
  if (!minihost::IsKeyable(property.valueKind) || property.keys.empty()) return {};
  return property.keys.View();
}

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

}  // namespace

PropertySnapshot::PropertySnapshot(const minihost::Scene& scene) {
  scenefile::WrittenProperties walk(scene);
  while (const Object* property = walk.Next()) {
    if (property->valueKind == ValueKind::kNone) continue;
    Entry entry{property, property->bits, static_cast<uint32_t>(keys_.size()), 0, -1};
    if (property->valueKind == ValueKind::kText) {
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

std::vector<ChangedProperty> PropertySnapshot::Compare(const minihost::Scene& scene) const {
  std::vector<ChangedProperty> changes;
  scenefile::WrittenProperties walk(scene);
  size_t next = 0;
  while (const Object* property = walk.Next()) {
    if (property->valueKind == ValueKind::kNone) continue;
    if (next == entries_.size() || entries_[next].property != property) {
      throw std::logic_error("the scene's properties changed while the command ran");
    }
    const Entry& entry = entries_[next++];
    if (!Differs(entry, *property)) continue;
    changes.push_back({walk.Path(), scenefile::FullNameOf(*property), StateOf(entry),
                       StateNow(*property)});
  }
  return changes;
}

}  // namespace plyhost
