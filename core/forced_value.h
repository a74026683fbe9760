// The forcing primitive written once, inline, for the builders' hot walks: counts the keys,
// deletes those in the key-clearing range only when there are two or more, then always
// stores the value at Time(0.0) with flag 1. A null property is skipped. ForceFloat,
// ForceColor, ForceBool and ForceBoolCategory (forcing.h) are this, called out of line.
#pragma once

#include "host/property.h"

namespace plyforge {

// Only a property with two or more keys is cleared; with one key the store at time 0
// already replaces that key's value.
template <class Property, class Value>
inline void ForceValue(Property* property, const Value& value, TimeRange range) {
  if (property == nullptr) return;
  if (property->CountKeys() > 1) [[unlikely]] property->DeleteKeys(range);
  property->StoreValue(Time(0.0), value, 1);
}

}  // namespace plyforge
