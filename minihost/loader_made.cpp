/*
 * Both tests find a loader-made property's slot by walking its holder's well-known table until
 * WellKnownAt returns that very object, so identity, not name, ties it to its default name and
 * bits.
 */
#include "minihost/loader_made.h"

#include <span>

#include "minihost/well_known.h"

namespace minihost {

bool DiffersFromLoaderDefault(const Object& property) {
  if (!IsLoaderMade(property)) return false;
  if (IsKeyable(property.valueKind) && !property.keys.empty()) return true;
  if (property.valueKind == ValueKind::kText && property.text.get() != nullptr) return true;
  // The loader made it for one of its holder's slots, which holds it; a plug-in may have
  // renamed it since.
  const Object* holder = property.parent;
  std::span<const WellKnownProperty> table = WellKnownOf(*holder);
  for (size_t i = 0; i < table.size(); ++i) {
    if (WellKnownAt(*holder, i) != &property) continue;
    const char* name = property.name;
    if (!name || table[i].name != name) return true;
    // Keys and non-null text have already returned true above, so a kind that takes no keys counts
    // as unchanged here.
    return IsKeyable(property.valueKind) && property.bits != table[i].defaultBits;
  }
  return true;
}

bool RenamedSinceLoaded(const Object& property) {
  if (!IsLoaderMade(property)) return false;
  const Object* holder = property.parent;
  std::span<const WellKnownProperty> table = WellKnownOf(*holder);
  for (size_t i = 0; i < table.size(); ++i) {
    if (WellKnownAt(*holder, i) != &property) continue;
    const char* name = property.name;
    return !name || table[i].name != name;
  }
  // No slot holds the property any more, which counts as renamed.
  return true;
}

}  // namespace minihost
