#include "minihost/loader_made.h"

#include <span>

#include "minihost/well_known.h"

namespace minihost {

bool DiffersFromLoaderDefault(const Object& property) {
  if (!IsLoaderMade(property)) return false;
  if (IsKeyable(property.valueKind) && !property.keys.empty()) return true;
  if (property.valueKind == ValueKind::kNone) return false;
  if (property.valueKind == ValueKind::kText) return property.text.get() != nullptr;
  const Object* holder = property.parent;
  // The loader made it for one of its holder's slots, which holds it.
  std::span<const WellKnownProperty> table = WellKnownOf(*holder);
  for (size_t i = 0; i < table.size(); ++i) {
    if (holder->Known()[i] == &property) return property.bits != table[i].defaultBits;
  }
  return true;
}

}  // namespace minihost
