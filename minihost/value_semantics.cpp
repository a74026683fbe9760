/*
 * Reads and edits a property's value through its keys, which must be sorted by ascending ticks
 * with no two at the same time. The binary searches depend on that order, and the inserts and
 * deletes here preserve it.
 */
#include "minihost/value_semantics.h"

#include <algorithm>

namespace minihost {
namespace {

template <class Keys>
auto FirstAtOrAfter(Keys& keys, int32_t ticks) {
  return std::lower_bound(keys.begin(), keys.end(), ticks,
                          [](const KeyRecord& key, int32_t t) { return key.ticks < t; });
}

}  // namespace

uint32_t ValueBitsAt(const Object& property, int32_t ticks) {
  if (property.keys.empty()) return property.bits;
  const std::vector<KeyRecord>& keys = property.keys.View();
  auto at = FirstAtOrAfter(keys, ticks);
  if (at != keys.end() && at->ticks == ticks) return at->bits;
  // With keys at 10 and 20, ticks 15 finds the key at 20 and steps back to 10, ticks 25 finds the
  // end and steps back to 20, and ticks 5 finds the first key, which has none before it.
  if (at == keys.begin()) return keys.front().bits;
  return std::prev(at)->bits;
}

void StoreValueBits(Object& property, int32_t ticks, uint32_t bits) {
  if (property.keys.empty()) {
    property.bits = bits;
    return;
  }
  std::vector<KeyRecord>& keys = property.keys.Mutable();
  // A lone key keeps its own time: storing at 50 when the key is at 10 changes the bits at 10 and
  // adds nothing.
  if (keys.size() == 1) {
    keys.front().bits = bits;
    property.bits = bits;
  } else {
    auto at = FirstAtOrAfter(keys, ticks);
    if (at != keys.end() && at->ticks == ticks) {
      at->bits = bits;
    } else {
      keys.insert(at, KeyRecord{ticks, bits});
    }
  }
}

void DeleteKeysIn(Object& property, int32_t start, int32_t end) {
  if (start > end || property.keys.empty()) return;
  std::vector<KeyRecord>& keys = property.keys.Mutable();
  auto first = FirstAtOrAfter(keys, start);
  auto last = std::upper_bound(first, keys.end(), end,
                               [](int32_t t, const KeyRecord& key) { return t < key.ticks; });
  // Both ends count: keys 10, 20, 30 with the range 10 to 20 leave 30. If no key remains, the
  // property reads as its constant bits again.
  keys.erase(first, last);
}

bool InsertKey(Object& property, KeyRecord key) {
  std::vector<KeyRecord>& keys = property.keys.Mutable();
  // Keys arriving in ascending order are appended without a search.
  if (keys.empty() || keys.back().ticks < key.ticks) {
    keys.push_back(key);
    return true;
  }
  auto at = FirstAtOrAfter(keys, key.ticks);
  if (at != keys.end() && at->ticks == key.ticks) return false;
  keys.insert(at, key);
  return true;
}

}  // namespace minihost
