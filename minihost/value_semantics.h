// The stand-in host's rules for a property's value and keys, on the value's 32 bits.
// A property holds its constant value while it has no key; with keys it holds what the keys
// say: at a time, the key there, else the last key before it, else the first key.
// Storing follows the host: no key -> the constant; one key -> that key and the constant;
// two or more -> the key at that time (made or replaced), the constant left alone.
#pragma once

#include <cstdint>

#include "minihost/scene_object.h"

namespace minihost {

uint32_t ValueBitsAt(const Object& property, int32_t ticks);
void StoreValueBits(Object& property, int32_t ticks, uint32_t bits);
// Removes every key whose time t has start <= t <= end (none when start > end).
void DeleteKeysIn(Object& property, int32_t start, int32_t end);
// Inserts a key in time order; returns false when a key at that time exists already.
bool InsertKey(Object& property, KeyRecord key);

}  // namespace minihost
